#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <bit>
#include <vector>

namespace dalvo {

// The places of names that are held elsewhere, in one flat table of 32-bit
// hashes and places made room for once: a lookup reads one compact array, and
// reads a name only when its hash matches, so a new name costs no
// comparison. `NameAt` gives the name held at a place.
class PlaceIndex final
{
public:
    // Room for `count` names without growing.
    void reserve(qsizetype count)
    {
        if (qsizetype(m_slots.size()) < slotsFor(count))
            rehash(slotsFor(count));
    }

    // A name and its hash, its slot already on its way into the cache: a
    // large table's slots mostly miss it, and work done before `findOrAdd`
    // hides the wait. The name's text must outlive the key.
    class Key
    {
        friend class PlaceIndex;
        QStringView name;
        quint32 hash = 0;
    };
    Key key(QStringView name) const
    {
        Key key;
        key.name = name;
        key.hash = quint32(qHash(name, m_seed));
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[key.hash & (m_slots.size() - 1)]);
        return key;
    }

    // The place of the key's name; when it has none, `newPlace` becomes its
    // place, the caller then holding the name there.
    template<typename NameAt> qint32 findOrAdd(const Key &key, qint32 newPlace, NameAt nameAt)
    {
        reserve(m_used + 1);
        const quint32 hash = key.hash;
        Slot &slot = m_slots[probe(key.name, hash, nameAt)];
        if (slot.placePlusOne == 0) {
            slot = {hash, newPlace + 1};
            ++m_used;
        }
        return slot.placePlusOne - 1;
    }

    // The place of the name; -1 when it has none.
    template<typename NameAt> qint32 find(QStringView name, NameAt nameAt) const
    {
        if (m_slots.empty())
            return -1;
        return m_slots[probe(name, quint32(qHash(name, m_seed)), nameAt)].placePlusOne - 1;
    }

    void clear()
    {
        m_slots = {};
        m_used = 0;
    }

private:
    struct Slot
    {
        quint32 hash = 0;
        // 0: the slot is free.
        qint32 placePlusOne = 0;
    };

    // At most half the slots are used, so that probes stay short.
    static qsizetype slotsFor(qsizetype count) { return qsizetype(std::bit_ceil(size_t(count) * 2 + 1)); }

    // The slot of the name, or the free slot where it would go.
    template<typename NameAt> size_t probe(QStringView name, quint32 hash, NameAt nameAt) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot &slot = m_slots[at];
            if (slot.placePlusOne == 0 || (slot.hash == hash && nameAt(slot.placePlusOne - 1) == name))
                return at;
        }
    }

    void rehash(qsizetype slotCount)
    {
        std::vector<Slot> old(static_cast<size_t>(slotCount));
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.placePlusOne == 0)
                continue;
            size_t at = slot.hash & mask;
            while (m_slots[at].placePlusOne != 0)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    qsizetype m_used = 0;
    size_t m_seed = QHashSeed::globalSeed();
};

} // namespace dalvo
