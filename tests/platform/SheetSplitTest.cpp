// What a reading gives does not depend on how the file is split into pieces on the way: every
// workbook of the corpus reads to the same cells with the reader's buffers forced to a few bytes,
// to prime sizes and to random sizes as with its own. And what the XML reader hands out is used
// while it is valid or the use fails loudly.
#include "ReadingAsText.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/SheetReader.h"
#include "platform/sheet/XmlReader.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

#include <random>

using namespace platform::sheet;
using platform::Variant;

namespace {

struct Split {
    std::string name;
    ReadBuffers buffers;
};

std::vector<Split> Splits() {
    std::vector<Split> splits{
        {"one byte, one token, one character", {1, 1, 1}},
        {"three bytes, two tokens, five characters", {3, 2, 5}},
        {"prime sizes", {4093, 13, 1021}},
    };
    // Random sizes, from a seed that can be given to try others (the one used is in the trace).
    const unsigned seed = qEnvironmentVariableIsSet("TOLVARI_SHEET_SEED") ? qEnvironmentVariableIntValue("TOLVARI_SHEET_SEED")
                                                                           : 44u;
    std::mt19937 random(seed);
    for (int i = 0; i < 3; ++i) {
        const ReadBuffers b{std::uniform_int_distribution<qint64>(1, 70000)(random),
                            std::uniform_int_distribution<int>(1, 600)(random),
                            std::uniform_int_distribution<qsizetype>(1, 40000)(random)};
        splits.push_back({"random sizes " + std::to_string(b.pieceBytes) + "/" + std::to_string(b.tokensAhead) + "/" +
                              std::to_string(b.charactersAhead) + " (seed " + std::to_string(seed) + ")",
                          b});
    }
    return splits;
}

}  // namespace

TEST(SheetSplitTest, EveryCorpusWorkbookReadsTheSameHoweverItIsSplit) {
    const QDir corpus(QStringLiteral(TOLVARI_SHEET_CORPUS));
    const QStringList files =
        corpus.entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.ods"), QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    const std::vector<Split> splits = Splits();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString path = corpus.filePath(file);
        const std::vector<std::string> whole = Reading(path, {});
        for (const Split& split : splits) {
            SCOPED_TRACE(split.name);
            EXPECT_EQ(Reading(path, split.buffers), whole);
        }
    }
}

namespace {

const QByteArray kPart = R"(<a x="1"><b y="2">xy</b><c z="3"/></a>)";

// A reader of kPart standing on <b>, reading ahead one token at a time.
struct OnB {
    QBuffer device;
    std::unique_ptr<detail::XmlReader> xml;
    OnB() {
        device.setData(kPart);
        device.open(QIODevice::ReadOnly);
        xml = std::make_unique<detail::XmlReader>(device, QStringLiteral("part.xml"), detail::MarkupBounds{}, nullptr,
                                                  ReadBuffers{1, 1, 1});
        while (!(xml->readNext() == detail::XmlReader::StartElement && xml->name() == QLatin1String("b"))) {
        }
    }
};

}  // namespace

// Attributes asked for after the reader has moved on would be another element's, or none: such
// a use ends the program in builds with checks (as the tests are), the reading elsewhere.
TEST(SheetSplitTest, AttributesUsedAfterTheReaderMovedOnFailLoudly) {
    {
        OnB on;
        const detail::XmlAttributes a = on.xml->attributes();
        EXPECT_EQ(a.value(QLatin1String("y")), QLatin1String("2"));
        EXPECT_EQ(on.xml->readNext(), detail::XmlReader::Characters);
        EXPECT_EQ(on.xml->text(), QLatin1String("xy"));
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto staleUse = [] {
        OnB on;
        const detail::XmlAttributes a = on.xml->attributes();
        on.xml->readNext();
        return a.hasAttribute({}, QStringLiteral("y"));
    };
#ifndef NDEBUG
    EXPECT_DEATH(staleUse(), "used after the reader moved on");
#else
    EXPECT_THROW(staleUse(), detail::ReadRefused);
#endif
}

#if defined(__SANITIZE_ADDRESS__) && !defined(NDEBUG)
// A text kept past the batch it was read in is released with it: reading it is reported at once,
// not taken for the text of whatever token came next.
TEST(SheetSplitTest, ATextKeptPastItsBatchIsReportedWhenRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto keptText = [] {
        OnB on;
        on.xml->readNext();
        const QStringView kept = on.xml->text();
        on.xml->readNext();  // the end of <b>, in a batch of its own
        int sum = 0;
        for (const QChar c : kept) sum += c.unicode();
        return sum;
    };
    EXPECT_DEATH(keptText(), "heap-use-after-free");
}
#endif
