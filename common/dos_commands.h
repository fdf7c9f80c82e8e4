// Helpers that prepare file names and commands for a DOS-style command line,
// and a file deleter. On this (Unix-like) system the four name and copy
// helpers warn each time they are called, and do their work all the same.
//
// The DOS form of a name has every '/' turned into '\'. A name holds an inner
// blank when a blank or tab follows a non-blank character before its last
// non-blank character; such a name is enclosed in double quotes.
#pragma once

#include <string>
#include <string_view>

namespace halv {

// The DOS form of the name (144 characters), quoted when it holds an inner
// blank; status 0, or 1 when the quoted name does not fit.
void cmdfiledos(std::string_view name, std::string& dos_name, int& ier);
// The DOS form (144 characters), never quoted; status 0.
void cmdfiledosplain(std::string_view name, std::string& dos_name, int& ier);

// "copy /y SOURCE DEST" for names of up to 72 characters (a command of 248),
// each name quoted when it holds an inner blank; the destination keeps its
// slashes unless it holds an inner blank. Status 0, or 1 when the command does
// not fit.
void dbdoscopy(std::string_view source, std::string_view destination, std::string_view caption,
               std::string& command, int& ier);
// The same for names of up to 144 characters and a command of 300.
void dbdoscopylong(std::string_view source, std::string_view destination, std::string_view caption,
                   std::string& command, int& ier);

// Deletes the model file (a relative name is completed with the model
// folder) without a shell; status 0 when it is gone or was never there, -1
// when it still exists afterwards.
void delfilecmd(std::string_view file, int& ier);

}  // namespace halv
