/*
 * Holds the core's includes to a one-way order of folders that is read from the architecture
 * notes. One test scans the headers and sources under src/core for includes of a later or unlisted
 * folder, and another compares the order with the list in the build file. The last feeds small
 * texts to backwardIncludes(), the check that the scan relies on.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// DALVO_SOURCE_DIR must be defined as a string literal when this is compiled; the paths read below
// start from it.
const QString SourceDir = QStringLiteral(DALVO_SOURCE_DIR);

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, so missing notes give an empty order,
    // which the scanning test refuses.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The folders of the core in their order, from the fenced "include-order"
// line of the architecture notes.
QStringList documentedOrder()
{
    const QStringList lines = readText(SourceDir + QStringLiteral("/docs/architecture.md")).split(u'\n');
    // The whole line has to match: an indented fence or one with a trailing space is not found.
    const qsizetype fence = lines.indexOf(QStringLiteral("```include-order"));
    if (fence < 0 || fence + 1 >= lines.size())
        return {};
    return lines.at(fence + 1).split(u' ', Qt::SkipEmptyParts);
}

// Every include of `text`, a file of `folder`, that names a folder after it
// in `order` or one the order does not have.
QStringList backwardIncludes(const QStringList &order, const QString &folder, const QString &text)
{
    // Anchored to the start of each line, so a directive behind // does not match, nor does one
    // with angle brackets.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]*)\""),
                                            QRegularExpression::MultilineOption);
    // A folder outside the order gets -1, and then each of its includes that names a folder is
    // reported.
    const qsizetype own = order.indexOf(folder);
    QStringList found;
    for (auto match = include.globalMatch(text); match.hasNext();) {
        const QString path = match.next().captured(1);
        if (!path.contains(u'/'))
            continue; // beside the including file
        // The part before the first slash: "hub/MainView.h" gives "hub", and "../tests/Rig.h"
        // gives "..", which no order lists.
        const qsizetype target = order.indexOf(path.section(u'/', 0, 0));
        // With the order time, location, hub, a file of location (1) may include time (0) and
        // location (1), but hub (2) is reported.
        if (own < 0 || target < 0 || target > own)
            found << folder + QStringLiteral(" includes ") + path;
    }
    return found;
}

} // namespace

// The folders of the core include only themselves and folders before them
// in the documented order, so the core has no include cycles.
class IncludeOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void theCoreFollowsTheDocumentedOrder()
    {
        const QStringList order = documentedOrder();
        QVERIFY(!order.isEmpty());
        const QDir core(SourceDir + QStringLiteral("/src/core"));
        QStringList folders = core.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QStringList sortedOrder = order;
        // Sorted copies compare the names alone, so a folder missing on either side fails here;
        // the scan still needs the unsorted order.
        folders.sort();
        sortedOrder.sort();
        QCOMPARE(folders, sortedOrder);

        QStringList found;
        int files = 0;
        for (QDirIterator it(core.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            // The first part of the relative path is the folder, "weather" for
            // "weather/WeatherXml.cpp". A file directly in src/core would give its own name, which
            // the order lacks.
            found << backwardIncludes(order, core.relativeFilePath(path).section(u'/', 0, 0), readText(path));
            ++files;
        }
        // Guards against a scan that finds hardly any files and so passes without having checked
        // much.
        QVERIFY(files > 100);
        QCOMPARE(found, QStringList());
    }

    void theBuildListsTheFoldersInTheSameOrder()
    {
        const QString build = readText(SourceDir + QStringLiteral("/src/core/CMakeLists.txt"));
        // Captures everything up to the closing parenthesis. The list is then split at spaces
        // only, so a line break inside it would fail the comparison.
        const QRegularExpressionMatch loop
            = QRegularExpression(QStringLiteral("foreach\\(subsystem ([^)]*)\\)")).match(build);
        QVERIFY(loop.hasMatch());
        QCOMPARE(loop.captured(1).split(u' ', Qt::SkipEmptyParts), documentedOrder());
    }

    void backwardIncludesAreFound_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("itself and earlier folders") << "location"
                                                    << "#include \"location/A.h\"\n#include \"time/Clock.h\"\n"
                                                    << QStringList {};
        QTest::newRow("a later folder") << "location"
                                        << "#include \"time/Clock.h\"\n#include \"hub/MainView.h\"\n"
                                        << QStringList {"location includes hub/MainView.h"};
        QTest::newRow("spaced directive") << "time"
                                          << "  #  include \"location/A.h\"\n"
                                          << QStringList {"time includes location/A.h"};
        // Neither ".." nor "ui" is in the order, so both lookups give -1 and both includes are
        // reported, in the order of the text.
        QTest::newRow("a folder outside the order")
            << "time"
            << "#include \"../tests/Rig.h\"\n#include \"ui/Face.h\"\n"
            << QStringList {"time includes ../tests/Rig.h", "time includes ui/Face.h"};
        QTest::newRow("system headers and comments") << "time"
                                                     << "#include <hub/MainView.h>\n// #include \"hub/MainView.h\"\n"
                                                     << QStringList {};
        QTest::newRow("a file beside it") << "time"
                                          << "#include \"Clock.h\"\n"
                                          << QStringList {};
        // Here the including folder is the unknown one: even time, the first of the order, is
        // reported.
        QTest::newRow("a folder the order lacks includes nothing") << "extra"
                                                                   << "#include \"time/Clock.h\"\n"
                                                                   << QStringList {"extra includes time/Clock.h"};
    }

    void backwardIncludesAreFound()
    {
        QFETCH(QString, folder);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        // A short order of its own keeps these rows independent of the documented one.
        const QStringList order {"time", "location", "hub"};
        QCOMPARE(backwardIncludes(order, folder, text), found);
    }
};

// The tests need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(IncludeOrderTest)
#include "IncludeOrderTest.moc"
