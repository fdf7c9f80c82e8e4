/*
 * A C program that drives the reporting facility through its flat interface,
 * as model code does: every argument by address, texts as blank-padded
 * fields with their lengths passed after the other arguments.
 *
 *   c_caller month   48 hourly steps over days 31 and 32 (January into
 *                    February), variables with zero to three tags, one
 *                    variable that first reports at hour 30.
 *   c_caller long    250 hourly steps, one variable that first reports at
 *                    step 150 (saving to disk is set in input.xml).
 *
 * The run folder's input.xml selects the outputs.
 */
#include <stdio.h>
#include <string.h>

#include "reporting/rep_calls.h"

enum { PATH_W = 256, NAME_W = 16, DESC_W = 512, TAG_W = 12 };

/* Copies text into a field of the given width, padded with blanks. */
static void put(char* field, int width, const char* text) {
  int n = (int)strlen(text);
  if (n > width) n = width;
  memcpy(field, text, (size_t)n);
  memset(field + n, ' ', (size_t)(width - n));
}

static int32_t trimmed(const char* field, int width) {
  while (width > 0 && field[width - 1] == ' ') --width;
  return width;
}

static int32_t define(const char* path, const char* units, const char* description) {
  static char p[PATH_W], mn[NAME_W], mv[NAME_W], d[DESC_W];
  int32_t id = 0, reserved = 0, lp, lmn, lmv, ld;
  put(p, PATH_W, path);
  put(mn, NAME_W, "units");
  put(mv, NAME_W, units);
  put(d, DESC_W, description);
  lp = trimmed(p, PATH_W);
  lmn = trimmed(mn, NAME_W);
  lmv = trimmed(mv, NAME_W);
  ld = trimmed(d, DESC_W);
  rep_add_definition(&id, &reserved, &lp, &lmn, &lmv, &ld, p, mn, mv, d, PATH_W, NAME_W, NAME_W,
                     DESC_W);
  return id;
}

/* A tag as model code keeps a zone or surface name: a 12-character field. */
static const char* tag(char* field, const char* name) {
  put(field, TAG_W, name);
  return field;
}

static void step(int32_t n, int32_t first_day) {
  int32_t hour = (n - 1) % 24, day = first_day + (n - 1) / 24, startup = 0, mode = 0;
  rep_update_step(&n, &hour, &day, &startup, &mode);
}

static int month_run(void) {
  char t1[TAG_W], t2[TAG_W], t3[TAG_W];
  int32_t climate = define("climate/dry_bulb_temperature", "(oC)", "Climate dry-bulb temperature");
  int32_t air = define("building/*/air_point/temperature", "(oC)", "Zone air-point temperature");
  int32_t flux = define("building/*/*/heat_flux/above_grade/net", "(W)",
                        "Zone surface heat flux above grade net");
  int32_t node = define("building/*/*/node_*/temperature", "(oC)",
                        "Temperature at node within multilayer construction");
  int32_t heating = define("building/*/supplied_energy/heating", "(W)", "Zone heating energy");
  int32_t cooling = define("building/*/supplied_energy/cooling", "(W)", "Zone cooling energy");
  int32_t first = 31, last = 32, per_hour = 1, n;

  rep_set_period(&first, &last, &per_hour);
  for (n = 1; n <= 48; ++n) {
    float outside = 2.0f + 0.25f * (float)n;
    float office = 19.0f + 0.5f * (float)(n % 6);
    float hall = 17.5f - 0.25f * (float)(n % 4);
    float wall = -40.0f + 2.0f * (float)n;
    float node_t = 12.0f + 0.125f * (float)n;
    float heat = 1500.0f - 10.0f * (float)n;
    float cool = 250.0f * (float)(n % 3);
    rep_report(&climate, &outside);
    rep_report1(&air, &office, tag(t1, "office"), TAG_W);
    rep_report1(&air, &hall, tag(t1, "hall"), TAG_W);
    rep_report2(&flux, &wall, tag(t1, "office"), tag(t2, "north_wall"), TAG_W, TAG_W);
    rep_report3(&node, &node_t, tag(t1, "office"), tag(t2, "north_wall"), tag(t3, "2"), TAG_W,
                TAG_W, TAG_W);
    rep_report1(&heating, &heat, tag(t1, "office"), TAG_W);
    if (n >= 30) rep_report1(&cooling, &cool, tag(t1, "office"), TAG_W);
    if (n == 1) {
      /* Define calls act once the variable exists: parts without blanks. */
      rep_define_var1(&air, "hall", "units", "(degC)", "Hall air temperature", 4, 5, 6, 20);
      rep_define_var2(&flux, "office", "north_wall", "units", "(W)", "North wall net flux", 6, 10,
                      5, 3, 19);
      rep_define_var3(&node, "office", "north_wall", "2", "units", "(oC)",
                      "Second node of the north wall", 6, 10, 1, 5, 4, 29);
    }
    step(n, 31);
  }
  rep_write_outputs(NULL);
  rep_close();
  return 0;
}

static int long_run(void) {
  char t1[TAG_W];
  int32_t air = define("building/*/air_point/temperature", "(oC)", "Zone air-point temperature");
  int32_t heating = define("building/*/supplied_energy/heating", "(W)", "Zone heating energy");
  int32_t first = 1, last = 11, per_hour = 1, n;

  rep_set_period(&first, &last, &per_hour);
  for (n = 1; n <= 250; ++n) {
    float office = 18.0f + 0.5f * (float)(n % 10);
    float heat = 100.0f * (float)(n % 7);
    float hall = 15.0f + 0.25f * (float)(n % 8);
    rep_report1(&air, &office, tag(t1, "office"), TAG_W);
    rep_report1(&heating, &heat, tag(t1, "office"), TAG_W);
    if (n >= 150) rep_report1(&air, &hall, tag(t1, "hall"), TAG_W);
    step(n, 1);
  }
  rep_write_outputs(NULL);
  rep_close();
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "month") == 0) return month_run();
  if (argc == 2 && strcmp(argv[1], "long") == 0) return long_run();
  fprintf(stderr, "usage: c_caller month|long\n");
  return 2;
}
