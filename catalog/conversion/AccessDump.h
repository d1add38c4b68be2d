#pragma once
// What the Access reader program (tools/tolvex-accessreader) writes of an
// Access file, and how TAccessFile reads it back: a stream of records, each a
// tag byte and its fields (a number is 4 bytes, least significant first; a
// text is its length and its bytes).
//
//   'T' system(1) name      a table of the file, in the file's order
//   'C' count (kind(1) name)...   a table's columns
//   'R' count (null(1) [data])... a row, one value a column
//   'X' message             the reader refused the file: the message to raise
//   'Z'                     the end: everything asked was written
//
// A stream that ends without 'Z' or 'X' was cut short (the reader died).
#include "catalog/conversion/AccessFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace access_dump {

constexpr char kTable = 'T';
constexpr char kColumns = 'C';
constexpr char kRow = 'R';
constexpr char kRefused = 'X';
constexpr char kEnd = 'Z';

// ---- writing (the reader program) ----
void WriteTable(std::FILE* out, const std::string& name, bool system);
void WriteColumns(std::FILE* out, const std::vector<TAccessColumn>& columns);
void WriteRow(std::FILE* out, const std::vector<TAccessValue>& values);
void WriteRefused(std::FILE* out, const std::string& message);
void WriteEnd(std::FILE* out);

// ---- reading (TAccessFile) ----
// Reads the records of a stream of Size bytes in turn. A record that does
// not fit in what is left of the stream, or an unknown tag, raises
// ECriticalTolvexException with Damaged.
class TReader {
public:
    TReader(std::FILE* in, std::uint64_t size, std::string damaged);

    // The next record's tag; 0 at the end of the stream.
    char Next();
    // The fields of the record whose tag Next gave.
    std::string Text();
    bool Flag();
    std::uint32_t Count();
    // A count of items that take at least LeastBytesEach bytes each: a count
    // the rest of the stream cannot hold raises Damaged, before anything is
    // made for the items.
    std::uint32_t Count(std::uint64_t leastBytesEach);
    TAccessColumn Column();
    TAccessValue Value();

private:
    void Read(char* into, std::size_t bytes);

    std::FILE* in_;
    std::uint64_t left_;
    std::string damaged_;
};

}  // namespace access_dump
