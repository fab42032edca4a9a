/*
 * Captures one logging category by swapping in its own Qt message handler and category filter, and
 * puts the former ones back on destruction. Both hooks are plain functions, so they reach the
 * living object through static pointers; therefore only one object may exist at a time.
 */
#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstring>

namespace dalvo::test {

// What reaches the "dalvo.client" logging category while it lives, which it
// turns on for that time; every other message goes on to the handler before it.
class ClientLogLines final
{
public:
    struct Line
    {
        QtMsgType type;
        QString text;
    };

    ClientLogLines()
    {
        // Set before the handler goes in, because record() appends through this pointer without a
        // null check; the destructor clears it last for the same reason.
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&record);
        s_previousFilter = QLoggingCategory::installFilter(&turnOn);
    }
    ~ClientLogLines()
    {
        QLoggingCategory::installFilter(s_previousFilter);
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    ClientLogLines(const ClientLogLines &) = delete;
    ClientLogLines &operator=(const ClientLogLines &) = delete;

    const QList<Line> &lines() const { return m_lines; }

    QStringList texts() const
    {
        QStringList texts;
        for (const Line &line : m_lines)
            texts << line.text;
        return texts;
    }

private:
    static bool isClientLog(const char *category) { return category && std::strcmp(category, "dalvo.client") == 0; }

    static void turnOn(QLoggingCategory *category)
    {
        // Null on first use while installFilter() runs this over the existing categories, before
        // its result is stored. The earlier filter goes first so that it cannot switch the
        // category off again.
        if (s_previousFilter)
            s_previousFilter(category);
        if (isClientLog(category->categoryName()))
            category->setEnabled(QtInfoMsg, true);
    }

    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (isClientLog(context.category))
            s_lines->append({type, text});
        else if (s_previous)
            s_previous(type, context, text);
    }

    QList<Line> m_lines;
    static inline QList<Line> *s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
};

} // namespace dalvo::test
