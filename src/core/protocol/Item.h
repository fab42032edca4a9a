#pragma once

#include <QString>

#include <optional>

namespace dalvo {

// One "id=value" item. Anything after a second delimiter is dropped.
class Item
{
public:
    Item() = default;
    explicit Item(const QString &text);

    void init1(const QString &text);
    void init2(const QString &text, const QString &delimiter);
    void init3(const Item &other);

    qint32 Identification() const { return m_id; }
    QString IdentificationValue() const { return m_value.value_or(QString()); }
    // Ids are numbers: "010004" is the item 10004 too.
    bool Is(const QString &code) const;
    // False until the item has been read from a text.
    bool hasValue() const { return m_value.has_value(); }

private:
    qint32 m_id = 0;
    std::optional<QString> m_value;
};

} // namespace dalvo
