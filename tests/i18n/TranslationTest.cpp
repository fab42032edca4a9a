/*
 * Checks that texts are looked up under the context and source text that the catalogue holds. Each
 * text is produced twice, first plain and then with a made-up translation installed, and its key
 * must be present in the client's real catalogue. A key that differs between code and catalogue
 * would otherwise show only as an untranslated text on the screen.
 */
#include "irrigation/IrrigationZoneRow.h"
#include "log/Logger.h"
#include "messages/DebugLogView.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <functional>

using dalvo::Logger;

namespace {

using Shown = std::function<QString()>;

// Every "context|source" of a catalogue.
QSet<QString> catalogueMessages(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty set, which the size check in initTestCase turns
    // into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> messages;
    QString context;
    QXmlStreamReader xml(&file);
    // readNextStartElement() also returns false at each closing tag, so its result alone would end
    // the loop after the first closed element. Testing atEnd() as well carries the reading on to
    // the next message or context.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // The name comes before the messages of its context, so it is remembered and put in front
        // of every source that follows.
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            messages.insert(context + u'|' + xml.readElementText());
        else if (xml.name() != u"TS" && xml.name() != u"context" && xml.name() != u"message")
            xml.skipCurrentElement();
    }
    return messages;
}

// Each entry is twice the permitted length, so each is cut and the notice counts exactly longLines
// of them. Clearing first keeps earlier entries out of the count.
QString cutNoticeAfter(int longLines)
{
    Logger::clear();
    for (int i = 0; i < longLines; ++i)
        Logger::Log(QString(2 * Logger::MaxEntryLength, u'x'));
    dalvo::DebugLogView view;
    view.showLog();
    return view.cutNotice();
}

} // namespace

Q_DECLARE_METATYPE(Shown)

// The client's catalogue holds each text under the context the code asks
// for it with, so that a translation reaches the screen.
class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_madeUp.load(QStringLiteral(":/test-i18n/dalvo_xx.qm")));
        m_catalogue = catalogueMessages(QStringLiteral(DALVO_CATALOGUE));
        // Guards against a catalogue that was read only in part, which would make a missing key
        // hard to explain.
        QVERIFY(m_catalogue.size() > 50);
    }

    void textsAreTranslatedWhereShown_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("translated");
        QTest::newRow("one line cut") << "dalvo::DebugLogView|1 line was cut; it ends with its full length."
                                      << Shown([] { return cutNoticeAfter(1); })
                                      << "1 line was cut; it ends with its full length."
                                      << "Eine Zeile wurde gekürzt.";
        // The key holds %n while the English text shows 3, because tr() fills in the number even
        // with no translation installed. A single line has a source text of its own instead of a
        // plural form.
        QTest::newRow("lines cut, counted")
            << "dalvo::DebugLogView|%n lines were cut; each ends with its full length."
            << Shown([] { return cutNoticeAfter(3); }) << "3 lines were cut; each ends with its full length."
            << "3 Zeilen wurden gekürzt.";
        QTest::newRow("idle zone") << "dalvo::IrrigationZoneRow|Idle"
                                   << Shown([] { return dalvo::IrrigationZoneRow(1).statusText(); }) << "Idle"
                                   << "Ruht";
    }

    void textsAreTranslatedWhereShown()
    {
        QFETCH(QString, message);
        // The column holds a function, not a text, so that the lookup happens again after the
        // translator has been installed.
        QFETCH(Shown, shown);
        QVERIFY2(m_catalogue.contains(message), qPrintable(message));
        // The source text is the English build's own.
        QTEST(shown(), "english");
        QVERIFY(QCoreApplication::installTranslator(&m_madeUp));
        const QString translated = shown();
        // Removed before the comparison, since a failing QTEST leaves the function at once and the
        // translator would stay active for the rows that follow.
        QCoreApplication::removeTranslator(&m_madeUp);
        QTEST(translated, "translated");
    }

private:
    QTranslator m_madeUp;
    QSet<QString> m_catalogue;
};

QTEST_GUILESS_MAIN(TranslationTest)
#include "TranslationTest.moc"
