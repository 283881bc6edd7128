#pragma once
// The few questions about names that the output code asks of the system,
// with names in UTF-8 as the program gets them. On Windows they go to the
// wide-character calls, so that any name works, not only those of the ANSI
// code page (file_system_posix.cpp, file_system_windows.cpp).

#include <string>

// What ends a folder's name in a path: '/', and on Windows '\\' too.
extern const char* const FolderSeparators;

// path as the system writes its own: on Windows with '\\' between folders
// (a path joined from the user's folder and a name would mix both), else as
// it is.
std::string NativePath(std::string path);

enum class NameKind {
  Missing,  // nothing has the name (or a folder on its way is missing)
  Folder,
  File,     // a regular file
  Other,    // a device, a pipe ...
  Unknown,  // the system would not say; reason tells why
};

// What name is. reason: the errno behind Unknown, else 0.
NameKind KindOfName(const std::string& name, int& reason);

// Makes the folder (its parent must exist): 0, or the errno why not (EEXIST
// when the name is taken).
int MakeFolder(const std::string& name);

// Removes the folder if it is empty; anything in it keeps it.
void RemoveEmptyFolder(const std::string& name);

// 0 when new files may be made in folder, else the errno why not.
int MayCreateIn(const std::string& folder);

// Why the system would not keep a file or folder under name as it is
// written, or "" when it would. Windows drops a name's final dots and spaces
// (so "film.gif." would become "film.gif", of another format than asked),
// forbids some characters and keeps some names for its devices ("COM9.png"
// is a port). Linux takes every name these calls are given.
std::string NameRefusal(const std::string& name);
