// Writes binary plant component databases for the tests: fixed records of
// 20 little-endian four-byte words.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace halv::test {

// Describes one database entry for write_plant_db, which builds the whole file in memory as
// 80-byte records and writes it at the end. The first 25 records are the marker, the entry count
// and an index of 460 start records; the entries follow in the order given.
struct PlantDbEntry {
  int number = 0;  // entry number; 0: the one after the previous entry
  int code = 0;
  int nodes = 0;
  int non_zero = 1;
  std::string description;
  std::vector<std::string> parameters;  // names
};

// entry_count is written as the database's number of entries; entry
// numbers not given point at the first entry.
inline void write_plant_db(const std::string& path, const std::vector<PlantDbEntry>& entries,
                           int entry_count,
                           const std::string& marker = " PLANT COMPONENT DATABASE") {
  constexpr std::size_t kRecord = 80;
  std::vector<std::vector<unsigned char>> records(25, std::vector<unsigned char>(kRecord, 0));
  // Words count from 1 and go out low byte first, so the file is the same on any host.
  const auto put_word = [](std::vector<unsigned char>& r, int k, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b)
      r[static_cast<std::size_t>(4 * (k - 1) + b)] = (u >> (8 * b)) & 0xff;
  };
  const auto put_text = [](std::vector<unsigned char>& r, std::size_t at, const std::string& t,
                           std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) r[at + i] = i < t.size() ? t[i] : ' ';
  };
  put_text(records[0], 0, marker, kRecord);
  put_word(records[1], 1, entry_count);
  // One more than 460 so that entry numbers index it directly; they must lie from 1 to 460.
  std::vector<int> start(461, 0);
  int number = 0;
  for (const PlantDbEntry& e : entries) {
    number = e.number > 0 ? e.number : number + 1;
    // Record numbers start at 1, so the first entry starts at record 26.
    const int s = static_cast<int>(records.size()) + 1;
    start[static_cast<std::size_t>(number)] = s;
    // Up to 20 non-zero items the names start 6 records after the entry, with 21 items 7 after.
    const int names_at = s + (e.non_zero - 1) / 20 + 6;
    records.resize(static_cast<std::size_t>(names_at - 1 + static_cast<int>(e.parameters.size())),
                   std::vector<unsigned char>(kRecord, 0));
    // Taken after the resize, which may move the records and leave an earlier reference dangling.
    auto& head = records[static_cast<std::size_t>(s - 1)];
    put_word(head, 2, e.code);
    put_text(head, 8, "entry tag", 16);
    put_word(head, 7, e.nodes);
    put_word(head, 8, e.non_zero);
    put_word(head, 9, static_cast<int>(e.parameters.size()));
    put_text(records[static_cast<std::size_t>(s + 1)], 0, e.description, kRecord);
    for (std::size_t k = 0; k < e.parameters.size(); ++k) {
      put_text(records[static_cast<std::size_t>(names_at - 1) + k], 0, e.parameters[k], 68);
    }
  }
  for (int k = 1; k <= 460; ++k) {
    // The fallback is entry number 1, whatever its place in the list; if none has that number, 0
    // is written.
    const int s =
        start[static_cast<std::size_t>(k)] != 0 ? start[static_cast<std::size_t>(k)] : start[1];
    put_word(records[static_cast<std::size_t>(2 + (k - 1) / 20)], (k - 1) % 20 + 1, s);
  }
  std::ofstream out(path, std::ios::binary);
  for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.data()), kRecord);
}

}  // namespace halv::test
