#pragma once
// The operating manual the program carries as the resource ":/OperatingInstruction" (UTF-16LE text
// with a byte-order mark, lines ended by CR LF). Its lines, read top to bottom:
//   a line beginning with "***"  opens a category: the next line is its title, the one after is skipped;
//   a line beginning with "---"  opens an item: the next line is its caption, the one after is skipped;
//   any other line               one line of the current item's text.
// The manual viewer shows it item by item; the start window takes its tips from it.

#include <QStringList>

// The manual's lines, without their line ends; empty when the resource cannot be read.
QStringList LoadStringsOfOperatingInstruction();

// The lines of a manual text given as bytes: the byte-order mark decides the encoding (UTF-16LE,
// UTF-16BE or UTF-8; UTF-8 without one); CR LF, LF and CR all end a line, and a line end at the
// very end adds no empty line.
QStringList OperatingInstruction_SplitLines(const QByteArray &ABytes);
