// SPDX-License-Identifier: MIT
#include "csv.h"

#include <QTest>

#include <algorithm>

using namespace drimvale;

namespace {

// A source handing the text on `chunk` bytes at a time, so that rows and line ends fall
// across the reader's refills.
CsvReader::Source sourceOf(const std::string& text, std::size_t chunk) {
    return [text, chunk, pos = std::size_t(0)](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min({size, chunk, text.size() - pos});
        text.copy(buffer, n, pos);
        pos += n;
        return n;
    };
}

// The cells as one CSV line, written as the tool writes a row.
std::string csvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells) {
        if (&cell != &cells.front())
            line += ',';
        AppendCsvCell(line, cell);
    }
    return line;
}

// Each row as its cells joined by "|", then, where they differ from what was kept, the
// number of cells; "(unclosed from line N)" after a row whose quote runs to the end.
QStringList rowsOf(const std::string& text, std::size_t chunk, std::size_t cellLimit = 100) {
    CsvReader reader(sourceOf(text, chunk));
    reader.limitCells(cellLimit);
    QStringList rows;
    CsvRow row;
    while (reader.next(row)) {
        QStringList cells;
        for (const std::string& cell : row.cells)
            cells << QString::fromStdString(cell);
        QString text = cells.join('|');
        if (row.cellCount != row.cells.size())
            text += QString(" (%1 cells)").arg(row.cellCount);
        if (row.unclosedQuote)
            text += QString(" (unclosed from line %1)").arg(row.line);
        rows << text;
    }
    return rows;
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT

private slots:
    void reading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("plain") << "a,b\n1,2\n" << QStringList{"a|b", "1|2"};
        QTest::newRow("CR LF, no last line end") << "a,b\r\n1,2" << QStringList{"a|b", "1|2"};
        QTest::newRow("blank lines skipped") << "a\n\n\r\nb\n" << QStringList{"a", "b"};
        QTest::newRow("quoted separator and quote") << "x\n\"1,5\",\"say \"\"hi\"\"\"\n"
                                                    << QStringList{"x", "1,5|say \"hi\""};
        QTest::newRow("quoted line end") << "\"a\nb\",c\n" << QStringList{"a\nb|c"};
        QTest::newRow("empty cells") << "a,,c\n" << QStringList{"a||c"};
        QTest::newRow("semicolons where the header has no comma") << "a;b\n1,5;2\n"
                                                                  << QStringList{"a|b", "1,5|2"};
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF"
                                            "a,b\n"
                                         << QStringList{"a|b"};
        QTest::newRow("CR alone ends a line")
            << "a,b\r1,2\r\r3,4" << QStringList{"a|b", "1|2", "3|4"};
        QTest::newRow("line ends inside quotes kept") << "\"a\r\nb\"\rc\n"
                                                      << QStringList{"a\r\nb", "c"};
        QTest::newRow("unclosed quote named at its line")
            << "x\n1\n\"a,b\r\n2\n3\n"
            << QStringList{"x", "1", "a,b\r\n2\n3\n (unclosed from line 3)"};
    }

    void reading() {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        for (const std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(1 << 20)})
            QCOMPARE(rowsOf(text.toStdString(), chunk), rows);
    }

    void longRowsAreCountedNotKept() {
        QCOMPARE(rowsOf("a,b,c,d\n1,2\n", 1, 2), QStringList({"a|b (4 cells)", "1|2"}));
        // A megabyte of separators keeps two cells.
        QCOMPARE(rowsOf(std::string(1 << 20, ',') + "\n", 4096, 2),
                 QStringList{QString("| (%1 cells)").arg((1 << 20) + 1)});
    }

    // A row is kept up to MaxCsvRowBytes, its line end not counted; a longer one, quoted line
    // ends and all, is read to its end and only said to be too long, and the next row is read
    // as usual, at its own line.
    void rowLengthLimit_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("kept");
        const qsizetype limit = MaxCsvRowBytes;
        QTest::newRow("at the limit") << "1," + QByteArray(limit - 2, 'x') << true;
        QTest::newRow("a byte over") << QByteArray(limit + 1, 'x') << false;
        QTest::newRow("quoted, a doubled quote over")
            << "\"" + QByteArray(limit - 3, 'x') + "\"\"\"" << false;
        QTest::newRow("quoted line ends, far over")
            << "\"" + QByteArray("a\n").repeated(limit) + "\"" << false;
    }

    void rowLengthLimit() {
        QFETCH(QByteArray, row);
        QFETCH(bool, kept);
        const std::string text = "h\n" + row.toStdString() + "\r\nnext\n";
        for (const std::size_t chunk : {std::size_t(4096), std::size_t(1 << 20)}) {
            CsvReader reader(sourceOf(text, chunk));
            CsvRow read;
            QVERIFY(reader.next(read) && reader.next(read));
            QCOMPARE(read.tooLong, !kept);
            QVERIFY(kept ? csvLine(read.cells) == row.toStdString() : read.cells.empty());
            QVERIFY(reader.next(read));
            QCOMPARE(read.cells, std::vector<std::string>{"next"});
            QCOMPARE(read.line, std::size_t(3 + row.count('\n')));
            QVERIFY(!reader.next(read));
        }
    }

    void writingReadsBack() {
        const std::vector<std::string> cells{"plain", "1,5", "say \"hi\"", "two\nlines", ""};
        const std::string line = csvLine(cells);
        QCOMPARE(QString::fromStdString(line),
                 QString("plain,\"1,5\",\"say \"\"hi\"\"\",\"two\nlines\","));
        CsvReader reader(sourceOf(line + "\n", 7));
        CsvRow read;
        QVERIFY(reader.next(read));
        QCOMPARE(read.cells.size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            QCOMPARE(QString::fromStdString(read.cells[i]), QString::fromStdString(cells[i]));
    }
};

QTEST_APPLESS_MAIN(TestCsv)
#include "test_csv.moc"
