/*
 * Stores each table as one flat std::array inside the object, so copying a table copies its cells
 * and comparing compares them all. Access goes through Offset, which turns indices from 1 into a
 * position from 0, the last index running fastest.
 */
#pragma once
// Fixed-size tables indexed from 1, as every table of the program is (row, column), (colour, palette)
// or (row, column, palette). Indices are checked in debug builds.

#include <array>
#include <cassert>
#include <cstddef>

template <typename T, int N> class Table1 {
public:
    static constexpr int kSize = N;
    T& operator()(int i) { return cells_[Offset(i)]; }
    const T& operator()(int i) const { return cells_[Offset(i)]; }
    void Fill(const T& value) { cells_.fill(value); }
    bool operator==(const Table1&) const = default;

private:
    static std::size_t Offset(int i) {
        assert(i >= 1 && i <= N);
        return static_cast<std::size_t>(i - 1);
    }
    // The braces start every cell at T's zero value.
    std::array<T, N> cells_{};
};

template <typename T, int Rows, int Cols> class Table2 {
public:
    static constexpr int kRows = Rows;
    static constexpr int kCols = Cols;
    T& operator()(int row, int col) { return cells_[Offset(row, col)]; }
    const T& operator()(int row, int col) const { return cells_[Offset(row, col)]; }
    void Fill(const T& value) { cells_.fill(value); }
    bool operator==(const Table2&) const = default;

private:
    static std::size_t Offset(int row, int col) {
        // Both indices are checked apart, because a column of Cols + 1 would otherwise quietly
        // mean the next row's first cell.
        assert(row >= 1 && row <= Rows && col >= 1 && col <= Cols);
        // With 32 columns, (2, 3) is 1 * 32 + 2 = 34.
        return static_cast<std::size_t>((row - 1) * Cols + (col - 1));
    }
    std::array<T, static_cast<std::size_t>(Rows) * Cols> cells_{};
};

template <typename T, int A, int B, int C> class Table3 {
public:
    T& operator()(int a, int b, int c) { return cells_[Offset(a, b, c)]; }
    const T& operator()(int a, int b, int c) const { return cells_[Offset(a, b, c)]; }
    void Fill(const T& value) { cells_.fill(value); }
    bool operator==(const Table3&) const = default;

private:
    static std::size_t Offset(int a, int b, int c) {
        assert(a >= 1 && a <= A && b >= 1 && b <= B && c >= 1 && c <= C);
        // In a 2 x 3 x 4 table, (2, 1, 3) is (1 * 3 + 0) * 4 + 2 = 14.
        return static_cast<std::size_t>(((a - 1) * B + (b - 1)) * C + (c - 1));
    }
    std::array<T, static_cast<std::size_t>(A) * B * C> cells_{};
};
