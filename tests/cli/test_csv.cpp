#include "csv.h"

#include <QTest>

using namespace drimvale;

namespace {

QStringList rowsOf(const std::string& text) {
    CsvReader reader(text);
    QStringList rows;
    std::vector<std::string> cells;
    while (reader.next(cells)) {
        QStringList row;
        for (const std::string& cell : cells)
            row << QString::fromStdString(cell);
        rows << row.join('|');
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
        QTest::newRow("unclosed quote keeps the rest") << "\"a,b\n" << QStringList{"a,b\n"};
    }

    void reading() {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QCOMPARE(rowsOf(text.toStdString()), rows);
    }

    void writingReadsBack() {
        const std::vector<std::string> cells{"plain", "1,5", "say \"hi\"", "two\nlines", ""};
        const std::string line = CsvLine(cells);
        QCOMPARE(QString::fromStdString(line),
                 QString("plain,\"1,5\",\"say \"\"hi\"\"\",\"two\nlines\","));
        const std::string text = line + "\n";
        CsvReader reader(text);
        std::vector<std::string> read;
        QVERIFY(reader.next(read));
        QCOMPARE(read.size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            QCOMPARE(QString::fromStdString(read[i]), QString::fromStdString(cells[i]));
    }
};

QTEST_APPLESS_MAIN(TestCsv)
#include "test_csv.moc"
