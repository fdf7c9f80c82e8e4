// The model-side reporting calls. Most of them ask REPACTIVE first and do
// nothing while reporting is off, so model code can call them at every step
// whatever the configuration; texts are the model's blank-padded fields.
#pragma once

#include <cstdint>
#include <string>

namespace halv {

std::int32_t REPTRUE();
std::int32_t REPAVAILABLE();
std::int32_t REPACTIVE();
void REPSETACTIVE(bool flag);
void REPSETVARATTR(std::int32_t id, std::int32_t value, bool flag);
void REPSETCSVNAME(const std::string& root);

void REPDEFINEVAR(std::int32_t id, const std::string& name, const std::string& units,
                  const std::string& description);
void REPDEFINEVAR1(std::int32_t id, const std::string& part1, const std::string& name,
                   const std::string& units, const std::string& description);
void REPDEFINEVAR2(std::int32_t id, const std::string& part1, const std::string& part2,
                   const std::string& name, const std::string& units,
                   const std::string& description);
void REPDEFINEVAR3(std::int32_t id, const std::string& part1, const std::string& part2,
                   const std::string& part3, const std::string& name, const std::string& units,
                   const std::string& description);

void REPREPORT(std::int32_t id, float value);
void REPREPORT1(std::int32_t id, float value, const std::string& tag1);
void REPREPORT2(std::int32_t id, float value, const std::string& tag1, const std::string& tag2);
void REPREPORT3(std::int32_t id, float value, const std::string& tag1, const std::string& tag2,
                const std::string& tag3);

// The first four arguments are not read.
void REPSETPERIOD(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t firstDay,
                  std::int32_t lastDay, std::int32_t stepsPerHour);
void REPSETTRIPLE(std::int32_t index, float a, float b, float c);
// The hour is truncated toward zero; startup is passed on as 1 only when it is 1.
void REPUPDATESTEP(std::int32_t step, float hour, std::int32_t day, std::int32_t startup,
                   std::int32_t mode);

void REPDEFAULTCONFIG();
void REPSTYLESHEET(const std::string& key, const std::string& value);
void REPSETOPTION(const std::string& key, const std::string& value);
// Sets value to the option's 50-character field; untouched while inactive.
void REPGETOPTION(const std::string& key, std::string& value);
// The answer while active; while inactive, the answer kept from the last call.
std::int32_t REPOPTIONTRUE(const std::string& key);
std::int32_t REPTOGGLEOPTION(const std::string& key);
std::int32_t REPHASOPTIONVALUE(const std::string& key, const std::string& value);
// Writes the outputs when reporting is active, then closes the facility.
void REPFINISH(std::int32_t unused);

}  // namespace halv
