#pragma once
// A set of names kept as 32-bit hashes only (open addressing): 100,000 names in 1 MB, no
// allocation a name. Two names may share a hash, so Contains() can say yes for a name never
// inserted: callers treat a yes as "perhaps", a no as "certainly not".
#include <QByteArray>
#include <vector>

class NameHashSet
{
public:
    bool Contains(const QByteArray& name) const
    {
        if (slots_.empty())
            return false;
        const quint32 h = Hash(name);
        for (size_t i = size_t(h) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] == h)
                return true;
            if (slots_[i] == 0)
                return false;
        }
    }
    void Insert(const QByteArray& name)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        if (Place(slots_, mask_, Hash(name)))
            ++count_;
    }
    void Reserve(size_t names)
    {
        while (slots_.size() < names * 2)
            Grow();
    }

private:
    static quint32 Hash(const QByteArray& name)
    {
        // FNV-1a; never 0, which marks an empty slot.
        quint64 h = 14695981039346656037ull;
        for (const char c : name)
            h = (h ^ uchar(c)) * 1099511628211ull;
        const quint32 folded = quint32(h ^ (h >> 32));
        return folded ? folded : 1;
    }
    static bool Place(std::vector<quint32>& table, size_t mask, quint32 h)
    {
        for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
            if (table[i] == h)
                return false;
            if (table[i] == 0) {
                table[i] = h;
                return true;
            }
        }
    }
    void Grow()
    {
        std::vector<quint32> bigger(slots_.empty() ? 1024 : slots_.size() * 2, 0);
        const size_t mask = bigger.size() - 1;
        for (const quint32 h : slots_) {
            if (h)
                Place(bigger, mask, h);
        }
        slots_.swap(bigger);
        mask_ = mask;
    }

    std::vector<quint32> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};
