#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <initializer_list>

// `pieces` one after the other in `out`, whose room stays from one call to the next: one size
// check and one copy a piece. Appending piece by piece checks and may grow at every piece,
// which a line written for every file of a run pays many times over.
inline void JoinBytes(QByteArray& out, std::initializer_list<QByteArrayView> pieces)
{
    qsizetype total = 0;
    for (const QByteArrayView piece : pieces)
        total += piece.size();
    out.resize(total);
    char* at = out.data();
    for (const QByteArrayView piece : pieces) {
        if (!piece.isEmpty())
            std::memcpy(at, piece.data(), size_t(piece.size()));
        at += piece.size();
    }
}
