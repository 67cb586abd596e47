#pragma once

#include <cstddef>

/// The memory that this process holds, and has held at most since `ForgetPeak`, in bytes.
double ResidentBytes();
double PeakBytes();
/// Gives back what the allocator keeps, and starts the peak again from what is held now.
void ForgetPeak();

/// What a task added to the memory at its peak since `before`, in texts of a book (its UTF-16 units), beside the
/// bytes of its file that it holds as it goes: none of a plain-text file, which is read a piece at a time.
double AddedTexts(double before, size_t units, double heldFileBytes = 0);
