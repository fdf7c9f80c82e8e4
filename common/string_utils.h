// Small routines on blank-padded texts shared by the readers, writers and
// dialogues: counting and splitting words, rewriting a line with one
// delimiter, left-justifying, cleaning names for use as file names,
// shortening names, cutting a stretch out of a text, splitting a path into
// tokens, and comparing trimmed texts.
//
// Texts in are taken as they are given, blank-padded or not; results are
// stored without trailing blanks (a blank result is empty). Where a result's field width matters it
// is the `width` argument that follows the result.
//
// Line separators are the blank, the comma and the tab; a run of them counts
// as one, and separators before the first word are passed over.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/arrays.h"

namespace halv {

// The number of words of text.
int NWORDS(std::string_view text);
void NWORDSA(std::string_view text, int& count);
void NWORDSB(std::string_view text, int& count);
void NWORDSC(std::string_view text, int& count);

// The words of source with one delimiter between them: letter 'T' a tab,
// 'C' a comma, 'S' a blank, 'N' nothing (the words run together); any other
// letter leaves a blank. No trailing tab or comma. status is not touched.
void SEPSTR(std::string_view source, std::string& result, char letter, int& status);

// source without its leading blanks, into a field of width characters; a
// control character (code below 32) ends the copy.
void LJUSTIFY(std::string_view source, std::string& result, int width);

// The cleaned names below hold at most width characters, and never more
// than 124 (TOWINPATH 144); a control character ends the copy.
//
// A name safe as a file name or identifier: leading blanks dropped, every
// other blank and each of " # & ' ( ) * , / < > [ \ ] ^ ` ~ replaced by '_';
// a name that would begin with ".." begins with "__" instead, so the name
// always stays inside the folder it is put in. A blank source gives a blank
// (empty) name.
void SAFENAME(std::string_view source, std::string& result, int width);

// As SAFENAME, but blanks, tabs and zero characters are dropped wherever
// they stand, and '/' and '\' are kept, since callers clean whole paths with
// it (a session log under the home folder, a new model's root name with its
// folder). No part of the result between separators is "..": such a part
// becomes "__", so text spliced into a path cannot climb out of its folder.
void NOSPNAME(std::string_view source, std::string& result, int width);

// The path with every '/' turned into '\' (leading blanks dropped).
void TOWINPATH(std::string_view source, std::string& result, int width);

// The first source_length characters of source shortened to at most
// target_length: when they are too long, blanks, '_' and '-' are dropped;
// status 0, or 1 when the result still had to be cut.
void SHORTNAME(int source_length, int target_length, std::string_view source, std::string& result,
               int& status);

// name where `taken` does not hold it; otherwise name cut shorter and ended
// by `joint` and the first number from 2 on, so that it holds at most width
// characters and `taken` does not hold it.
std::string numbered_apart(std::string_view name, std::size_t width,
                           const std::function<bool(const std::string&)>& taken,
                           std::string_view joint = {});

// Keeps the first keep characters of text (a field of width characters) and
// closes the gap up to position keep + skip, which is the first character
// kept after it. Returns 0, or 1 (text untouched) when keep + skip is above
// width, keep is negative or skip below 1.
int CUTSTR(std::string& text, int width, int keep, int skip);

// Splits a path at '/', '\' and blanks into tokens of 32 characters. count
// is the number of words; at most kMaxTokens are stored. Failures are shown
// on the output channel and leave the tokens found so far.
inline constexpr int kMaxTokens = 12;
inline constexpr int kTokenWidth = 32;
void GETTOKENS(std::string_view text, int& count, Array1<std::string, kMaxTokens>& tokens);

// In the first 72 characters of text, turns the blanks that end words into
// commas until wanted commas are counted; result is minus the position of
// the wanted-th comma, 0 for wanted 0, 1 when there were fewer.
void COMMASEP(std::string& text, int wanted, int& result);

// The character code (0 to 255) of the first character of text (32 for an
// empty text, which is all blanks).
int FIRSTCODE(std::string_view text);

// True when the texts without trailing blanks are equal.
bool SAMESTR(std::string_view a, std::string_view b);

// Splits the first 248 (SPLITWORDS2500: 2500) characters of line at the line
// separators into words of at most 248 characters and returns the number of
// words stored: at most kSplitWords; words past that are left out and longer
// words cut.
inline constexpr int kSplitWords = 124;
inline constexpr int kSplitWordWidth = 248;
int SPLITWORDS(std::string_view line, Array1<std::string, kSplitWords>& words);
int SPLITWORDS2500(std::string_view line, Array1<std::string, kSplitWords>& words);

}  // namespace halv
