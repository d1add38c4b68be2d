#pragma once
// Writing a whole file safely: the content goes to a temporary name beside
// the file, is made durable and renamed over the file, so a crash leaves
// either the old file or the whole new one, never half of it. A file that
// does not exist yet is written unnamed in its folder and then linked under
// its name, with the same guarantee and one change of the folder less.
#include <string>
#include <sys/types.h>

// How far a written file is pushed to the disk: Durable files (settings,
// exports, catalogs' files) are synced before and after the rename; scratch
// files (the work files of page generation, rewritten for every page) are
// only renamed into place, still whole or absent after a crash of the program.
enum class TDurability { Durable, Scratch };

// Writes Content as FileName. An existing file keeps its permission bits; a
// new one gets NewFileMode (less the umask). Returns false when anything
// failed: then the file is unchanged, no temporary file is left and errno
// tells why (the first call that failed).
// Inode, when given, receives the inode of the new file. The temporary name
// is ".<name>.<TempTag>-XXXXXX": a caller that must recognise what a killed
// process left behind gives a tag of its own. The writer holds a lock on
// its temporary file, which tells a live write from a killed one's leftover.
bool WriteFileAtomically(const std::string& fileName, const std::string& content,
                         mode_t newFileMode = 0666, ino_t* inode = nullptr,
                         TDurability durability = TDurability::Durable, const char* tempTag = "tmp");

// Removes the temporary files that writers of FileName killed before their
// rename left beside it (".<name>.<TempTag>-" and six letters or digits);
// a file a live writer is writing, in this process or another, is left
// alone (the writer holds a lock on it). Returns how many were removed.
int RemoveAbandonedTempFiles(const std::string& fileName, const char* tempTag = "tmp");
// Whether the open file Fd is still the one named Path (not removed or
// replaced since it was opened): a lock taken on it then counts.
bool IsStillNamed(int fd, const std::string& path);
// Removes the temporary file Path of a writer when no writer holds it any
// more (the caller has matched its name); false when it stays.
bool RemoveAbandonedTempFile(const std::string& path);
