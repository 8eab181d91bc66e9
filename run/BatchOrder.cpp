#include "run/BatchOrder.h"

#include <QHashFunctions>

BatchNameIndex::BatchNameIndex(qsizetype n, std::function<QByteArrayView(qsizetype)> key)
    : key_(std::move(key))
{
    size_t size = 16;
    while (size < size_t(n) * 2)
        size <<= 1;
    slots_.assign(size, -1);
    mask_ = size - 1;
}

qint32 BatchNameIndex::Find(QByteArrayView key) const
{
    for (size_t s = Hash(key);; s = (s + 1) & mask_) {
        const qint32 i = slots_[s];
        if (i < 0 || key_(i) == key)
            return i;
    }
}

bool BatchNameIndex::Insert(qint32 index)
{
    const QByteArrayView key = key_(index);
    for (size_t s = Hash(key);; s = (s + 1) & mask_) {
        const qint32 i = slots_[s];
        if (i < 0) {
            slots_[s] = index;
            return true;
        }
        if (key_(i) == key)
            return false;
    }
}

size_t BatchNameIndex::Hash(QByteArrayView key) const
{
    return size_t(qHash(key)) & mask_;
}

BatchOrder OrderBatch(qsizetype n, const std::function<bool(qsizetype)>& moves,
                      const std::function<QByteArrayView(qsizetype)>& oldKey,
                      const std::function<QByteArrayView(qsizetype)>& newKey, qsizetype done)
{
    BatchOrder order;

    // Which moving file holds the name each file asks for, and who waits for whom. A name
    // is given to one file only, so each file is waited for by one file at most: the files
    // form chains and cycles, nothing else. Indices are 32 bits and the name tables go
    // before the steps are made: a million files cost some 40 bytes each here.
    std::vector<qint32> holder(size_t(n), -1);
    std::vector<qint32> waiter(size_t(n), -1);
    std::vector<bool> free(size_t(n), false);
    {
        // The files already done have left their names; the names they took are claimed.
        BatchNameIndex holders(n, oldKey);
        for (qsizetype i = done; i < n; ++i) {
            if (moves(i))
                holders.Insert(qint32(i));
        }
        BatchNameIndex claims(n, newKey);
        for (qsizetype i = 0; i < n; ++i) {
            if (!moves(i))
                continue;
            if (!claims.Insert(qint32(i))) {
                free[size_t(i)] = true; // an earlier file asked for this name
                continue;
            }
            if (i < done)
                continue;
            const qint32 h = holders.Find(newKey(i));
            if (h >= 0 && h != i) {
                holder[size_t(i)] = h;
                waiter[size_t(h)] = qint32(i);
            }
        }
    }
    order.steps.reserve(size_t(n - done));

    enum State : quint8
    {
        Pending,
        Done,
        Deferred
    };
    std::vector<State> state(size_t(n), Pending);
    std::fill(state.begin(), state.begin() + done, Done);
    const auto add = [&](qsizetype file, BatchStep::Kind kind) {
        if (order.inListOrder &&
            (kind == BatchStep::ToTemporary || done + qsizetype(order.steps.size()) != file))
            order.inListOrder = false;
        order.steps.push_back(BatchStep{qint32(file), kind});
        state[size_t(file)] = Done;
    };

    std::vector<qsizetype> path;
    for (qsizetype i = done; i < n; ++i) {
        if (!moves(i)) {
            add(i, BatchStep::Stay);
            continue;
        }
        if (free[size_t(i)] || state[size_t(i)] != Pending)
            continue;
        path.assign(1, i);
        for (;;) {
            const qsizetype h = holder[size_t(path.back())];
            if (h < 0 || state[size_t(h)] == Done) {
                for (auto p = path.rbegin(); p != path.rend(); ++p)
                    add(*p, BatchStep::Move);
                break;
            }
            if (free[size_t(h)] || state[size_t(h)] == Deferred) {
                // Waits for a file that takes a free name after every other move.
                for (const qsizetype p : path)
                    state[size_t(p)] = Deferred;
                break;
            }
            if (h == i) {
                add(i, BatchStep::ToTemporary);
                for (auto p = path.rbegin(); p + 1 != path.rend(); ++p)
                    add(*p, BatchStep::Move);
                add(i, BatchStep::FromTemporary);
                break;
            }
            path.push_back(h);
        }
    }
    // The files whose name an earlier file asked for, in list order, each followed by the
    // chain that waited for its name.
    for (qsizetype c = done; c < n; ++c) {
        if (!free[size_t(c)])
            continue;
        add(c, BatchStep::Free);
        for (qsizetype w = waiter[size_t(c)]; w >= 0 && state[size_t(w)] == Deferred;
             w = waiter[size_t(w)])
            add(w, BatchStep::Move);
    }
    return order;
}
