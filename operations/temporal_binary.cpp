/*
 * Reads and writes the binary temporal file, whose records share one length. Record 1 holds the
 * counts, 2 and 3 the descriptions and 4 the pointers to the item records, which TDFWRHDR lays out
 * from record 5; column maxima and minima, the timestep rows and an end marker have records of
 * their own. ERTDF fills TemporalFileHeader, and its column count nwpr then decides how much of a
 * row record is read or written, so the header must be in place before rows are handled. Rows pass
 * through TemporalRowBuffers, the working row in current and a second one in preview. Failures
 * come back as status 1 or false.
 */
#include "operations/temporal_binary.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/binary_words.h"
#include "common/dates.h"
#include "common/feedback.h"
#include "common/files.h"
#include "common/fixed_text.h"
#include "common/format.h"
#include "common/getters.h"
#include "common/messages.h"
#include "common/run_stores.h"
#include "common/units.h"
#include "model/model_description.h"
#include "operations/temporal_fields.h"
#include "operations/temporal_stores.h"

namespace halv {

namespace {

constexpr int kWordBytes = 4;
constexpr std::size_t kHeaderBytes = 72;   // record 1 of version 2
// The extra field is word 18, which begins at byte 18 * 4 = 72 and so ends at 76.
constexpr std::size_t kHeaderBytes3 = 76;  // record 1 of version 3, with nuwpr
// Tag, type, menu and aide begin at bytes 0, 12, 20 and 52; the two field counts are words 22 and
// 23, bytes 88 to 95.
constexpr std::size_t kItemRecordBytes = 96;
constexpr std::size_t kFieldRecordBytes = 80;
// Padded with blanks to eight characters, two whole words.
constexpr std::string_view kEndMarker = "ENDTDF  ";

int out() { return TerminalChannels.output; }
int binary_unit() { return TemporalFiles.unit; }

// Zero bytes, as a Record leaves after its last field, become blanks, and blanks at the end are
// dropped, so padding does not come back as part of a text.
std::string record_text(const unsigned char* p, std::size_t n) {
  std::string s(reinterpret_cast<const char*>(p), n);
  for (char& c : s) {
    if (c == '\0') c = ' ';
  }
  return std::string(trim_right(s));
}

// Counterpart of record_text: the text is filled up with blanks to its fixed width. The record
// must already reach at least to byte at + n, as it is not made longer here.
void put_text(std::vector<unsigned char>& rec, std::size_t at, std::string_view text,
              std::size_t n) {
  const std::string padded = pad(text, n);
  std::copy(padded.begin(), padded.end(), rec.begin() + static_cast<long>(at));
}

// One record of the binary unit: read whole, or written from the start with
// zero bytes after its last field.
class Record {
 public:
  explicit Record(std::size_t bytes) : bytes_(bytes, 0) {}
  unsigned char* data() { return bytes_.data(); }
  std::vector<unsigned char>& bytes() { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  // Words count from 0, so word 3 is bytes 12 to 15. The position is not checked against the
  // buffer; callers size the record first.
  int get_int(int word) const { return word_int(bytes_.data() + word * kWordBytes); }
  float get_real(int word) const { return word_real(bytes_.data() + word * kWordBytes); }
  void put_int(int word, int v) { put_word_int(bytes_.data() + word * kWordBytes, v); }
  void put_real(int word, float v) { put_word_real(bytes_.data() + word * kWordBytes, v); }
  // A request longer than the buffer fails just like a failed read, which turns a file with too
  // short records into an ordinary error. Fewer bytes than the buffer holds may be asked for; the
  // rest keeps its contents.
  bool read(long record, std::size_t bytes) {
    return bytes <= bytes_.size() && read_record(binary_unit(), record, bytes_.data(), bytes) == 0;
  }
  bool write(long record, std::size_t bytes) {
    return bytes <= bytes_.size() && write_record(binary_unit(), record, bytes_.data(), bytes) == 0;
  }

 private:
  std::vector<unsigned char> bytes_;
};

// The length comes from the open unit, so buffers for reading follow the file at hand and not the
// model's limits.
std::size_t record_bytes() { return unit_record_length(binary_unit()); }

// Shows the warning and returns 1, so that a caller can report and set its status in one
// statement.
int read_failure(std::string_view first, std::string_view second) {
  USRMSG(first, second, "W");
  return 1;
}

// Counts of the header that the stores and the records must hold.
bool header_fits(int version) {
  // Run before any count is used as an index or a length. Record 4 has a word for each item, so
  // there can be no more items than columns, and an item record must fit into the nwpr + 1 words
  // of a record. Version 3 needs at least 19 words, because nuwpr is word 18 counted from 0.
  const TemporalFileHeaderType& h = TemporalFileHeader;
  const bool fits = h.nwpr >= 1 && h.nwpr <= kMaxTemporalColumns && h.nitdf >= 0 &&
                    h.nitdf <= std::min(h.nwpr, kMaxTemporalItems) && h.ndbstp >= 0 &&
                    (h.nitdf == 0 || h.nwpr + 1 >= kItemRecordWords) &&
                    (version != 3 || (h.nitdf <= kMaxBinaryTemporalItems && h.nwpr + 1 >= 19));
  if (!fits) {
    USRMSG(" The header of the temporal file holds counts",
           "beyond what its records or the model can hold.", "W");
  }
  return fits;
}

void trace_item(int item, int record) {
  const TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  edisp(out(), " ");
  edisp(out(), "tag : " + pad(d.tag[item], kTemporalTagWidth) + " @ record:" + fmt_I(record, 3));
  edisp(out(), "type: " + pad(d.type[item], kTemporalTypeWidth) + " descr: " + d.aide[item]);
}

// An item record: tag, type, menu, aide, ntstat, ntbits.
bool read_item_record(int item, int record, int trace) {
  // Fills one entry of the item definitions from its record. The field counts are checked before
  // anything is stored, so a refused record leaves the entry as it was.
  Record rec(record_bytes());
  if (record < 1 || !rec.read(record, kItemRecordBytes)) {
    USRMSG(" could not read item record ", " ", "W");
    return false;
  }
  TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  const int ntstat = rec.get_int(22);
  const int ntbits = rec.get_int(23);
  if (ntstat < 0 || ntbits < 0 || ntstat + ntbits > kMaxTemporalFields) {
    USRMSG(" The item record " + std::to_string(record) + " of the temporal file holds more",
           "fields than an item can have.", "W");
    return false;
  }
  d.tag[item] = record_text(rec.data(), kTemporalTagWidth);
  d.type[item] = record_text(rec.data() + 12, kTemporalTypeWidth);
  d.menu[item] = record_text(rec.data() + 20, kTemporalMenuWidth);
  d.aide[item] = record_text(rec.data() + 52, kTemporalAideWidth);
  d.ntstat[item] = ntstat;
  d.ntbits[item] = ntbits;
  if (trace > 1) trace_item(item, record);
  return true;
}

// A field record of version 2: kind, IA, IC, the value(s), description.
bool read_field_record(int item, int field, int record, int trace) {
  Record rec(record_bytes());
  if (!rec.read(record, kFieldRecordBytes)) {
    USRMSG(" could not read item record ", " ", "W");
    return false;
  }
  // record_text drops trailing blanks, so the text is padded again to its full width before it is
  // cut up and parsed.
  const std::string text = pad(record_text(rec.data(), kFieldRecordBytes), kFieldRecordBytes);
  if (trace > 1) {
    edisp(out(), "fld : " + fmt_I(field, 2) + " rec:" + fmt_I(record, 3) + " " + text);
  }
  const std::string kind = text.substr(0, 4);
  int pos = 0;
  std::string word;
  int st = 0;
  // This call is there to move pos past the kind; the word it returns is not used, since the kind
  // is taken from the first four characters.
  EGETW(text, pos, word, 20, "-", "field kind", st);
  return take_temporal_field(text, pos, kind, item, field, "The temporal file") !=
         FieldLine::Refused;
}

// Column c is word c - 1 of its range record. nuwpr must be set beforehand and is checked against
// nwpr before it bounds the loops. If the minima cannot be read, the new maxima are already
// stored.
bool read_ranges() {
  TemporalFileHeaderType& h = TemporalFileHeader;
  Record rec(record_bytes());
  const std::size_t bytes = static_cast<std::size_t>(h.nuwpr) * kWordBytes;
  if (h.nuwpr < 0 || h.nuwpr > h.nwpr || !rec.read(kMaximaRecord, bytes)) return false;
  for (int c = 1; c <= h.nuwpr; ++c) TemporalRowBuffers.tabumx[c] = rec.get_real(c - 1);
  if (!rec.read(kMinimaRecord, bytes)) return false;
  for (int c = 1; c <= h.nuwpr; ++c) TemporalRowBuffers.tabumn[c] = rec.get_real(c - 1);
  return true;
}

// Shows the timestep as well as the record: kFirstRowRecord is timestep 1, the record after it
// timestep 2. Columns are cut off at the number the caller wants on the line.
std::string row_echo(const Array1<float, kMaxTemporalColumns>& row, std::string_view mark,
                     int record, int values) {
  std::string line = std::string(mark) + fmt_I(record - kFirstRowRecord + 1, 5) + fmt_I(record, 5);
  for (int c = 1; c <= std::min(TemporalFileHeader.nwpr, values); ++c) line += fmt_F(row[c], 6, 1);
  return line;
}

void read_row(int trace, int record, int& status, Array1<float, kMaxTemporalColumns>& row,
              std::string_view warning, int echoed) {
  const int nwpr = TemporalFileHeader.nwpr;
  // Clearing first means that a failed read leaves a row of zeros and not the previous timestep,
  // and that columns beyond nwpr are zero.
  row.fill(0.0f);
  Record rec(record_bytes());
  const std::size_t bytes =
      static_cast<std::size_t>(std::clamp(nwpr, 0, kMaxTemporalColumns)) * kWordBytes;
  if (!rec.read(record, bytes)) {
    USRMSG(
        warning,
        " @ record " + fmt_I(record, 6) + " & timestep " + fmt_I(record - kFirstRowRecord + 1, 6),
        "W");
    // Status is set on failure and otherwise left alone, so the caller has to clear it first.
    status = 1;
    return;
  }
  for (int c = 1; c <= nwpr; ++c) row[c] = rec.get_real(c - 1);
  if (trace > 1) edisp(out(), row_echo(row, "< ", record, echoed));
}

}  // namespace

// With item 0 it reads the header, the item records and the ranges; with a positive item it reads
// the header and that item, and in version 2 its field records too. The header is read again on
// each call.
void ERTDF(int trace, int item, int& status) {
  status = 0;
  TemporalFileHeaderType& h = TemporalFileHeader;
  // The buffer holds at least the 76 bytes of the longer header, whatever the record length of the
  // unit, so that words up to 18 exist. The first read takes 72 bytes, the part both versions
  // share.
  Record rec(std::max(record_bytes(), kHeaderBytes3));
  if (!rec.read(1, kHeaderBytes)) {
    status = read_failure(" could not read header record 1", "ERTDF:(scan of 1st record)");
    return;
  }
  const std::string type = record_text(rec.data(), 12);
  // The counts go into the shared header before the file type is tested, so they have changed even
  // when the file is then refused.
  h.nwpr = rec.get_int(3);
  h.nitdf = rec.get_int(4);
  h.ntsph = rec.get_int(5);
  h.itdyear = rec.get_int(6);
  h.itdbdoy = rec.get_int(7);
  h.itdedoy = rec.get_int(8);
  h.nextrc = rec.get_int(9);
  h.nextcl = rec.get_int(10);
  h.ndbstp = rec.get_int(11);
  const std::string date = record_text(rec.data() + 48, kStampWidth);
  if (item == 0 && h.nwpr < kMaxTemporalColumns) {
    edisp(out(), "Current columns (" + std::to_string(h.nwpr) + ") are < " +
                     std::to_string(kMaxTemporalColumns));
  }
  // The rows fill ndbstp records from kFirstRowRecord on, so the end marker follows directly: with
  // 24 rows the last is at kFirstRowRecord + 23 and the marker at kFirstRowRecord + 24.
  h.end_record = h.ndbstp + kFirstRowRecord;
  int version = 0;
  if (type == "TDFdatabase2") {
    version = 2;
    // Version 2 does not store nuwpr; a full scan adds it up from the items, starting at 0.
    // Reading a single item keeps the total found earlier.
    if (item == 0) h.nuwpr = 0;
  } else if (type == "TDFdatabase3") {
    if (!rec.read(1, kHeaderBytes3)) {
      status = read_failure(" could not read header record 1", "ERTDF:(rescan of 1st record)");
      return;
    }
    h.nuwpr = rec.get_int(18);
    version = 3;
  } else if (type == "TDF database") {
    edisp(out(), " File is an unsupported version of temporal!");
    status = 1;
    return;
  } else if (type.starts_with("ASCIITDF3") || type.starts_with("ASCIITDF2")) {
    edisp(out(), " File is an ASCII version of a temporal!");
    status = 1;
    return;
  } else {
    edisp(out(), " This is not a temporal file!");
    status = 1;
    return;
  }
  TemporalFiles.format = version;
  // Must come before the pointers and ranges are read, because the loops over the fixed arrays
  // rely on these limits.
  if (!header_fits(version) || (version == 3 && (h.nuwpr < 0 || h.nuwpr > h.nwpr))) {
    status = 1;
    return;
  }
  if (trace > 1 && (item == 0 || item == 1)) {
    edisp(out(), " Reading TDF file header");
    edisp(out(), " nwpr,nitdf,ntsph,itdyear,itdbdoy,itdedoy,nextrc,nextcl,ndbstp");
    edisp(out(), fmt_I(h.nwpr, 5) + fmt_I(h.nitdf, 5) + fmt_I(h.ntsph, 5) + fmt_I(h.itdyear, 5) +
                     "   " + fmt_I(h.itdbdoy, 6) + fmt_I(h.itdedoy, 6) + fmt_I(h.nextrc, 6) +
                     fmt_I(h.nextcl, 6) + fmt_I(h.ndbstp, 6) + fmt_I(h.nuwpr, 6));
    edisp(out(), date);
  }
  Record text(record_bytes());
  if (!text.read(2, kTemporalDescriptionWidth)) {
    status = read_failure(" could not read header record 1", "ERTDF:(rescan of 2nd record)");
    return;
  }
  h.tdaid1 = record_text(text.data(), kTemporalDescriptionWidth);
  if (!text.read(3, kTemporalDescriptionWidth)) {
    status = read_failure(" could not read header record 1", "ERTDF:(rescan of 2nd record)");
    return;
  }
  h.tdaid2 = record_text(text.data(), kTemporalDescriptionWidth);
  if (trace > 1) {
    edisp(out(), "1st desc: " + pad(h.tdaid1, kTemporalDescriptionWidth));
    edisp(out(), "2nd desc: " + pad(h.tdaid2, kTemporalDescriptionWidth));
  }
  Record pointers(record_bytes());
  if (!pointers.read(4, static_cast<std::size_t>(h.nitdf) * kWordBytes)) {
    status = read_failure(" could not read header record 1", "ERTDF:(rescan of 4th record ihrec)");
    return;
  }
  for (int i = 1; i <= h.nitdf; ++i) h.ihrec[i] = pointers.get_int(i - 1);

  TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  if (item > 0) {
    // An item beyond the file's count, or one without a pointer, is no error: nothing is read for
    // it and status stays 0.
    if (item > h.nitdf || h.ihrec[item] == 0) return;
    const int record = h.ihrec[item];
    if (!read_item_record(item, record, trace)) {
      status = 1;
      return;
    }
    if (version == 3) return;
    // The field counts start from zero so that those of an item read earlier into this entry do
    // not remain.
    d.real_fields[item] = 0;
    d.text_fields[item] = 0;
    d.integer_fields[item] = 0;
    // Version 2 puts the field records straight after the item record. An item at record 10 with
    // ntstat 2 and ntbits 1 has its fields at records 11, 12 and 13.
    for (int j = 1; j <= d.ntstat[item] + d.ntbits[item]; ++j) {
      if (!read_field_record(item, j, record + j, trace)) {
        status = 1;
        return;
      }
    }
    return;
  }
  // A zero pointer ends the list, even if nitdf promises more items.
  for (int i = 1; i <= h.nitdf && h.ihrec[i] != 0; ++i) {
    if (!read_item_record(i, h.ihrec[i], trace)) {
      status = 1;
      return;
    }
    if (version == 2) h.nuwpr += d.ntbits[i];
  }
  // Has to follow the loop above, which in version 2 completes the nuwpr that sets how many ranges
  // are read.
  if (!read_ranges()) {
    USRMSG(" could not read data ranges record ", " ", "W");
    status = 1;
  }
}

// Writes the version 3 header, items, ranges and end marker from the stores, but no timestep rows.
// The counts are checked before a file is created, so a header that does not fit leaves the unit
// and the file alone.
void TDFWRHDR(int& status) {
  status = 0;
  TemporalFileHeaderType& h = TemporalFileHeader;
  if (h.nitdf > kMaxBinaryTemporalItems) {
    USRMSG(" The temporal file holds " + std::to_string(h.nitdf) + " items, more than the " +
               std::to_string(kMaxBinaryTemporalItems),
           "that its binary form has room for.", "W");
    status = 1;
    return;
  }
  if (h.nwpr + 1 < kItemRecordWords || h.nwpr > kMaxTemporalColumns || h.nitdf > h.nwpr ||
      h.nitdf < 0 || h.ndbstp < 0) {
    USRMSG(" The temporal file's columns and items do not fit", "the records of its binary form.",
           "W");
    status = 1;
    return;
  }
  std::string stamp;
  dstamp(stamp);
  // The file is created on the first call; while scratch_open stays 1, later calls write over the
  // same records. The record length of nwpr + 1 words is fixed here, so nwpr must not change while
  // the file is in use.
  if (TemporalFileState.scratch_open == 0) {
    int ier = 0;
    FREEUNIT(binary_unit(), ier);
    ier = 0;
    std::string name = TemporalFiles.database;
    OPENDAF(binary_unit(), name, h.nwpr + 1, 3, ier);
    if (ier != 0) {
      USRMSG(" ", " error creating BINARY TDF file.", "W");
      status = 1;
      return;
    }
    TemporalFileState.scratch_open = 1;
  }
  const std::size_t width = static_cast<std::size_t>(h.nwpr + 1) * kWordBytes;
  // Returns nothing, which lets each failing write report, set status and leave with one return
  // statement.
  const auto failed = [&](std::string_view first, std::string_view second) {
    USRMSG(first, second, "W");
    status = 1;
  };
  Record head(width);
  put_text(head.bytes(), 0, "TDFdatabase3", 12);
  // These go to words 3 to 11 in the order in which ERTDF takes them out; a change on one side
  // needs the same change on the other.
  const int counts[] = {h.nwpr,    h.nitdf,  h.ntsph,  h.itdyear, h.itdbdoy,
                        h.itdedoy, h.nextrc, h.nextcl, h.ndbstp};
  for (int i = 0; i < 9; ++i) head.put_int(3 + i, counts[i]);
  put_text(head.bytes(), 48, stamp, kStampWidth);
  head.put_int(18, h.nuwpr);
  if (!head.write(1, kHeaderBytes3))
    return failed(" could not write TDF header record 1", "scratch record 1");
  Record text(width);
  put_text(text.bytes(), 0, h.tdaid1, kTemporalDescriptionWidth);
  if (!text.write(2, kTemporalDescriptionWidth)) {
    return failed(" could not write TDF header record 1", "scratch record 2");
  }
  put_text(text.bytes(), 0, h.tdaid2, kTemporalDescriptionWidth);
  if (!text.write(3, kTemporalDescriptionWidth)) {
    return failed(" could not write TDF header record 1", "scratch record 3");
  }
  const std::size_t row_bytes = static_cast<std::size_t>(h.nwpr) * kWordBytes;
  // The pointer record is first written as zeros and filled in after the item records, so a run
  // that breaks off in between leaves no pointer to an item that was not written.
  h.ihrec.fill(0);
  Record pointers(width);
  if (!pointers.write(4, row_bytes))
    return failed(" could not write TDF header record 1", "scratch record 4");
  const TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  // Item records start after the pointer record: three items get records 5, 6 and 7, and
  // last_item_record becomes 7.
  int r = 4;
  for (int i = 1; i <= h.nitdf; ++i) {
    h.ihrec[i] = ++r;
    Record item(width);
    put_text(item.bytes(), 0, d.tag[i], kTemporalTagWidth);
    put_text(item.bytes(), 12, d.type[i], kTemporalTypeWidth);
    put_text(item.bytes(), 20, d.menu[i], kTemporalMenuWidth);
    put_text(item.bytes(), 52, d.aide[i], kTemporalAideWidth);
    item.put_int(22, d.ntstat[i]);
    item.put_int(23, d.ntbits[i]);
    if (!item.write(r, kItemRecordBytes)) {
      return failed(" could not write TDF instance record ", "scratch item tag & type");
    }
  }
  h.last_item_record = r;
  for (int i = 1; i <= h.nitdf; ++i) pointers.put_int(i - 1, h.ihrec[i]);
  if (!pointers.write(4, row_bytes))
    return failed(" could not write TDF header record 1", "scratch ihrec update");
  Record ranges(width);
  // Ranges are written for all nwpr columns, although read_ranges takes back only the first nuwpr.
  for (int c = 1; c <= h.nwpr; ++c) ranges.put_real(c - 1, TemporalRowBuffers.tabumx[c]);
  if (!ranges.write(kMaximaRecord, row_bytes)) {
    return failed(" could not write TDF header record 1", "scratch tabumx rec 48");
  }
  for (int c = 1; c <= h.nwpr; ++c) ranges.put_real(c - 1, TemporalRowBuffers.tabumn[c]);
  if (!ranges.write(kMinimaRecord, row_bytes)) {
    return failed(" could not write TDF header record 1", "scratch tabumn rec 49");
  }
  Record tail(width);
  put_text(tail.bytes(), 0, kEndMarker, kEndMarker.size());
  // The place of the marker depends on ndbstp, so a later change of the row count calls for
  // writing it again.
  if (!tail.write(h.ndbstp + kFirstRowRecord, kEndMarker.size())) {
    return failed(" could not write TDF header record 1", "scratch tail record");
  }
}

// Renews the ranges and the end marker without touching header or items. The marker goes behind
// the row count now in the header, so ndbstp must be up to date. It stops at the first failed
// write and shows no message, leaving that to the caller.
bool write_temporal_ranges() {
  const TemporalFileHeaderType& h = TemporalFileHeader;
  const int nwpr = std::clamp(h.nwpr, 0, kMaxTemporalColumns);
  const std::size_t row_bytes = static_cast<std::size_t>(nwpr) * kWordBytes;
  Record ranges(std::max(record_bytes(), row_bytes));
  for (int c = 1; c <= nwpr; ++c) ranges.put_real(c - 1, TemporalRowBuffers.tabumx[c]);
  if (!ranges.write(kMaximaRecord, row_bytes)) return false;
  for (int c = 1; c <= nwpr; ++c) ranges.put_real(c - 1, TemporalRowBuffers.tabumn[c]);
  if (!ranges.write(kMinimaRecord, row_bytes)) return false;
  Record tail(std::max(record_bytes(), kEndMarker.size()));
  put_text(tail.bytes(), 0, kEndMarker, kEndMarker.size());
  return tail.write(h.ndbstp + kFirstRowRecord, kEndMarker.size());
}

// The record is the absolute record number, not the timestep; the first row belongs at
// kFirstRowRecord. The values come from the current row, which must be filled beforehand. Status
// is set to 1 on failure and not cleared on success.
void TDWRSTEP(int trace, int record, int& status) {
  const TemporalFileHeaderType& h = TemporalFileHeader;
  const int nwpr = std::clamp(h.nwpr, 0, kMaxTemporalColumns);
  Record rec(record_bytes());
  // Stops at the end of the record as well as at nwpr. If the row is longer than the record, the
  // write below then refuses it and a warning follows.
  for (int c = 1; c <= nwpr && static_cast<std::size_t>(c * kWordBytes) <= rec.size(); ++c) {
    rec.put_real(c - 1, TemporalRowBuffers.current[c]);
  }
  if (!rec.write(record, static_cast<std::size_t>(nwpr) * kWordBytes)) {
    USRMSG(" could not write tabular data ", " ", "W");
    status = 1;
  }
  if (trace > 1) {
    // The heading appears with the first row alone, so a trace of many timesteps reads as one
    // table.
    if (record == kFirstRowRecord) {
      edisp(out(), " Write tabular timestep data to file:");
      edisp(out(), "  Time Col 1 Col 2 Col 3 Col 4 Col 5 Col 6 Col 7 Col 8..");
    }
    edisp(out(), row_echo(TemporalRowBuffers.current, "> ", record, 23));
  }
}

// Reads a row into current, replacing the working row, and lists up to 27 columns when traced.
void TDRDTAB(int trace, int record, int& status) {
  if (trace > 1 && record == kFirstRowRecord) {
    edisp(out(), " Reading tabular timestep data...");
    edisp(out(), "  T/S  Rec Col 1 Col 2 Col 3 Col 4 Col 5 Col 6 Col 7 Col 8..");
  }
  read_row(trace, record, status, TemporalRowBuffers.current, " Problem reading tabular data ", 27);
}

// Does the same as TDRDTAB but fills the preview row, so another timestep can be looked at while
// the working row stays as it is.
void ERTABUPREV(int trace, int record, int& status) {
  read_row(trace, record, status, TemporalRowBuffers.preview,
           "ERTABUPREV: Problem reading tabular data ", 39);
}

// The two rows are cleared separately, so dropping a preview does not disturb the row being worked
// on.
void TDCLR1() { TemporalRowBuffers.preview.fill(0.0f); }
void TDCLR2() { TemporalRowBuffers.current.fill(0.0f); }

}  // namespace halv
