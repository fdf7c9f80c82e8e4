/*
 * The flat interface of the reporting facility, callable from C, C++ and
 * Fortran-style model code.
 *
 * Every argument is passed by address, except the hidden string lengths (and
 * the result length of rep_get_option), which are passed by value. A string
 * is the address of its first character, blank-padded and not terminated; its
 * length follows all other arguments, in the order of the strings. Integers
 * are 32-bit, reals 32-bit floats; a truth-valued argument is a 32-bit word of
 * which the first byte is read (1 true, 0 false); a truth-valued result is 1
 * or 0.
 *
 * Strings are taken whole, except the four texts of rep_add_definition (the
 * first n characters, n being the explicit length that goes with each) and
 * the tags of rep_report1..3 (cut at the first blank). Lengths below 0 count
 * as 0. After rep_close every call but rep_available and rep_ignore_name does
 * nothing (truth results 0), so a late call cannot disturb the results.
 */
#pragma once

#include <stdint.h>

#include "reporting/rep_available.h"

#ifdef __cplusplus
extern "C" {
#endif

int32_t rep_ignore_name(const char* name, int32_t name_len);
int32_t rep_active(void);
void rep_set_active(const int32_t* flag);
void rep_add_definition(int32_t* id, const int32_t* reserved, const int32_t* path_len,
                        const int32_t* meta_name_len, const int32_t* meta_value_len,
                        const int32_t* description_len, const char* path, const char* meta_name,
                        const char* meta_value, const char* description, int32_t path_field,
                        int32_t meta_name_field, int32_t meta_value_field,
                        int32_t description_field);
void rep_set_var_attr(const int32_t* id, const int32_t* value, const int32_t* flag);
void rep_set_csv_name(const char* root, int32_t root_len);

void rep_define_var(const int32_t* id, const char* name, const char* units, const char* description,
                    int32_t name_len, int32_t units_len, int32_t description_len);
void rep_define_var1(const int32_t* id, const char* part1, const char* name, const char* units,
                     const char* description, int32_t part1_len, int32_t name_len,
                     int32_t units_len, int32_t description_len);
void rep_define_var2(const int32_t* id, const char* part1, const char* part2, const char* name,
                     const char* units, const char* description, int32_t part1_len,
                     int32_t part2_len, int32_t name_len, int32_t units_len,
                     int32_t description_len);
void rep_define_var3(const int32_t* id, const char* part1, const char* part2, const char* part3,
                     const char* name, const char* units, const char* description,
                     int32_t part1_len, int32_t part2_len, int32_t part3_len, int32_t name_len,
                     int32_t units_len, int32_t description_len);

void rep_report(const int32_t* id, const float* value);
void rep_report1(const int32_t* id, const float* value, const char* tag1, int32_t tag1_len);
void rep_report2(const int32_t* id, const float* value, const char* tag1, const char* tag2,
                 int32_t tag1_len, int32_t tag2_len);
void rep_report3(const int32_t* id, const float* value, const char* tag1, const char* tag2,
                 const char* tag3, int32_t tag1_len, int32_t tag2_len, int32_t tag3_len);

void rep_close(void);

/* Clock. */
void rep_set_period(const int32_t* first_day, const int32_t* last_day,
                    const int32_t* steps_per_hour);
void rep_set_triple(const int32_t* index, const float* a, const float* b, const float* c);
void rep_update_step(const int32_t* step, const int32_t* hour, const int32_t* day,
                     const int32_t* startup, const int32_t* mode);

/* Options, configuration file and outputs. */
void rep_set_option(const char* key, const char* value, int32_t key_len, int32_t value_len);
/* Fills result with the value blank-padded (or cut) to result_len characters. */
void rep_get_option(char* result, int32_t result_len, const char* key, int32_t key_len);
int32_t rep_toggle_option(const char* key, int32_t key_len);
int32_t rep_option_true(const char* key, int32_t key_len);
int32_t rep_has_option_value(const char* key, const char* value, int32_t key_len,
                             int32_t value_len);
void rep_update_stylesheet(const char* key, const char* value, int32_t key_len, int32_t value_len);
void rep_write_default_config(void);
/* The argument is not read. */
void rep_write_outputs(const void* unused);

#ifdef __cplusplus
}
#endif
