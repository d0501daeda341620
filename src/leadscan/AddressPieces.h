#pragma once

#include "platform/RegExp.h"

#include <QByteArray>
#include <functional>

// The matches of the address pattern in a text of any size, found without
// holding the message loop up for long and without an expression engine,
// which would cost more than the bytes it is given when called for every run
// of bytes that can belong to an address. Only the runs that hold an "@" are
// matched, and the text is walked in pieces cut between such runs.
namespace AddressPieces
{

// Calls visit for each match of EmailPattern (global) in text, in text
// order: exactly the matches of that expression over the whole text,
// positions counted in text. Every match holds an "@" and, after it, a ".".
// A match's Value may be a view into text, valid while visit runs: copy it
// (QByteArray(data, size)) to keep it. betweenPieces runs after each stretch
// of about pieceSize bytes. Either callback returns false to stop.
void ForEachMatch(const QByteArray &text, const std::function<bool(const RegExpMatch &)> &visit,
                  const std::function<bool()> &betweenPieces, qsizetype pieceSize = 1 << 20);

} // namespace AddressPieces
