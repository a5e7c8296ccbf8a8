#pragma once
// The colour indices of a run-length coded BMP (RLE8 or RLE4), row by row as the file stores them,
// made as Qt's BMP reader makes them, from one pass over the coded bytes: the stream is read once,
// a few rows are held, and each row is handed over once no later code can change it.
//
// Qt's reader keeps one write position in the whole picture: a run past the end of a row goes on
// into the row's padding and then into the row stored before it (it stops only at the end of the
// first stored row), a move (escape 2) jumps right and up, clamped to the last column and the last
// row, and the reading ends at the end-of-bitmap code, after the last row's end of line, or at the
// file's end. Pixels no code sets are left as whatever memory held, so a picture with any such pixel
// is not known exactly and is left to the full decode, as is anything else this walk cannot follow
// as Qt does (a run cut short at the end of the first row, which throws Qt's reading off the codes).
//
// Qt's full decode also refuses a coded file that does not reach its end-of-bitmap code inside the
// file, walking its codes without regard to rows; the walk follows that too, so a file it takes is
// one the full decode takes.

#include <cstddef>
#include <cstdint>
#include <functional>

struct RunLengthPicture {
    int width = 0;        // at least 1
    int height = 0;       // at least 1
    bool fourBit = false; // RLE4: two pixels a byte; RLE8 otherwise
};

// The next bytes of the coded pixels into `into`, at most `most` of them; 0 at the file's end.
using CodedBytes = std::function<std::size_t(std::uint8_t* into, std::size_t most)>;
// Stored row `storedRow` (0 is the first in the file) is final: `width` colour indices.
using FinalRow = std::function<void(int storedRow, const std::uint8_t* indices)>;

// True when every stored row was handed over, in stored order, and the codes reach their end-of-
// bitmap code inside the file; false when the file is left to the full decode (some rows may have
// been handed over by then).
bool WalkRunLengthRows(const RunLengthPicture& picture, const CodedBytes& read, const FinalRow& take);
