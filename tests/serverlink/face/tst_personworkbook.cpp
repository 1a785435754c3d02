// The person workbook rules without a platform: rows into records, the validity and picture
// cells, the type-code header, the order of the check reasons, the result and export rows,
// the picture-name rule, safe export folders, and the picture scaling with its backup rule.
#include "app/i18n/AppLanguageTr.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/face/import/PersonWorkbook.h"
#include "serverlink/face/import/PictureScaling.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the path on success and an empty string when saving fails. The suffix of the path
// selects the file format, and the folder must already exist.
QString writeImage(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size has undefined pixels until it is filled.
    image.fill(Qt::darkGreen);
    return image.save(path) ? path : QString();
}

} // namespace

// Each slot stands alone: the ones that need files make their own temporary folder, which is
// removed with its contents when the slot ends. Reasons and messages are compared as TK_ keys, not
// as translated text.
class TestPersonWorkbook : public QObject
{
    Q_OBJECT

private slots:
    // Seven cells are the least a person needs. An eighth cell is the remark when it is the last
    // one; from nine cells on, the eighth is the validity period and the ninth the remark. Cells
    // after the ninth have no effect.
    void rowLengths_data()
    {
        QTest::addColumn<int>("cells");
        // false: the row lacks a column the person needs (the pictures), and says so.
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("begin");
        QTest::newRow("6 cells") << 6 << false << ""
                                 << "";
        QTest::newRow("7 cells") << 7 << true << ""
                                 << "";
        QTest::newRow("8 cells: the 8th is the remark") << 8 << true << "cell8"
                                                        << "";
        QTest::newRow("9 cells") << 9 << true << "cell9"
                                 << "2024-01-01 00:00:00";
        QTest::newRow("11 cells") << 11 << true << "cell9"
                                  << "2024-01-01 00:00:00";
    }
    void rowLengths()
    {
        QFETCH(int, cells);
        QFETCH(bool, person);
        QFETCH(QString, remark);
        QFETCH(QString, begin);
        // The blanks around the name and the number are deliberate: both must arrive trimmed in
        // the record.
        QVariantList row {" Ada ", "2", "2010-01-01", " A1 ", "3", "Root/A", "a.jpg"};
        // The eighth cell changes its meaning with the row length, so its content does too: plain
        // text when it ends the row, a period when more cells follow.
        if (cells >= 8)
            row << (cells == 8 ? QStringLiteral("cell8")
                               : QStringLiteral("2024-01-01 00:00:00~2025-01-01 00:00:00"));
        if (cells >= 9)
            row << QStringLiteral("cell9");
        while (row.size() < cells)
            row << QStringLiteral("extra");
        // Only the six-cell case shortens the row, which takes away the picture cell.
        while (row.size() > cells)
            row.removeLast();
        PersonWorkbook::Row out;
        QStringList missing;
        // Reading succeeds even for the short row; the lack shows only in the list of missing
        // columns. The map turns the workbook's type code 3 into the type id 7.
        QVERIFY(PersonWorkbook::readRow(row, false, {{3, 7}}, &out, &missing));
        QCOMPARE(missing.isEmpty(), person);
        // Read as far as it goes: the fields it has are the record's.
        QCOMPARE(out.record.get_certificate_no(), std::string("A1"));
        if (!person) {
            // Exactly one column is reported for six cells, and the text names the picture column.
            // The remaining checks expect a complete row, hence the early return.
            QCOMPARE(missing.size(), 1);
            QVERIFY(missing.first().contains(AppLanguageTr::text(QStringLiteral("TK_picPath"))));
            return;
        }
        QCOMPARE(out.record.get_name(), std::string("Ada"));
        QCOMPARE(out.record.get_gender(), 2);
        QCOMPARE(out.record.get_certificate_no(), std::string("A1"));
        QCOMPARE(out.record.get_archive_type_code(), 7); // mapped through the codes
        // No cell supplies the certificate type; reading the row sets it to 1.
        QCOMPARE(out.record.get_certificate_type(), 1);
        QCOMPARE(out.libraryText, QStringLiteral("Root/A"));
        QCOMPARE(QString::fromStdString(out.record.get_address()), remark);
        QCOMPARE(QString::fromStdString(out.record.get_valid_time_begin()), begin);
        // In guardian mode the last column is the guardian account.
        PersonWorkbook::Row guardian;
        // The same row is read again with the guardian flag set. The text that was the remark must
        // now land in the guardian field and leave the address empty, so the two never mix.
        QVERIFY(PersonWorkbook::readRow(row, true, {}, &guardian));
        QCOMPARE(QString::fromStdString(guardian.record.get_OutGuardian()), remark);
        QCOMPARE(guardian.record.get_address(), std::string());
    }

    void rowWithoutPictureIsAPerson()
    {
        // The picture cell and every cell after it empty, as a row under the template's
        // header reads: a person whose picture list holds the placeholder only.
        const QVariantList row {"Ada", "2", "2010-01-01", "A1", "3", "Root/A", "", "", ""};
        PersonWorkbook::Row out;
        // An empty picture cell is not a missing column, so the row is still read. The lack comes
        // up later, when pictureReason is asked about the placeholder and reports an invalid path.
        QVERIFY(PersonWorkbook::readRow(row, false, {}, &out));
        QCOMPARE(out.record.get_name(), std::string("Ada"));
        QCOMPARE(out.pictures, QStringList({PersonWorkbook::placeholderPicture()}));
        QCOMPARE(PersonWorkbook::pictureReason(QDir::tempPath(), out.pictures.first()),
                 QStringLiteral("TK_PicPathInvalid"));
    }

    // A birthday may arrive as text, as a date or as a date with time, which is why the column
    // holds QVariant. The outcome is the date as yyyy-MM-dd without any time, or an empty string
    // when the text has another form, such as slashes.
    void cells_data()
    {
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<QString>("birthday");
        QTest::newRow("iso text") << QVariant("2010-01-01") << "2010-01-01";
        QTest::newRow("date and time text") << QVariant("2010-01-01 08:00:00") << "2010-01-01";
        QTest::newRow("slashes") << QVariant("2010/01/01") << "";
        QTest::newRow("date cell") << QVariant(QDate(2010, 1, 1)) << "2010-01-01";
        QTest::newRow("date-time cell")
                << QVariant(QDateTime(QDate(2010, 1, 1), QTime(9, 0))) << "2010-01-01";
        QTest::newRow("word") << QVariant("soon") << "";
    }
    void cells()
    {
        QFETCH(QVariant, cell);
        QFETCH(QString, birthday);
        QCOMPARE(PersonWorkbook::birthdayOf(cell), birthday);
    }

    void validityAndPictures()
    {
        QString begin, end;
        PersonWorkbook::splitValidity(QStringLiteral("2024-01-01 00:00:00~2025-01-01 00:00:00"),
                                      &begin, &end);
        QCOMPARE(begin, QStringLiteral("2024-01-01 00:00:00"));
        QCOMPARE(end, QStringLiteral("2025-01-01 00:00:00"));
        // Only the first two parts count: begin becomes "a", end becomes "b", and "c" is dropped.
        PersonWorkbook::splitValidity(QStringLiteral("a~b~c"), &begin, &end);
        QCOMPARE(begin + end, QStringLiteral("ab"));
        // Both strings still hold "a" and "b" from the call above, so finding them empty proves
        // that text without a period clears them.
        PersonWorkbook::splitValidity(QStringLiteral("Permanent"), &begin, &end);
        QVERIFY(begin.isEmpty() && end.isEmpty());
        // The empty piece between the two semicolons is skipped.
        QCOMPARE(PersonWorkbook::pictureList(QStringLiteral("a.jpg;;b.jpg")),
                 QStringList({"a.jpg", "b.jpg"}));
        // An empty cell gives one entry, the placeholder "0", and not an empty list, so a caller
        // that takes the first entry still finds one.
        QCOMPARE(PersonWorkbook::pictureList(QString()), QStringList({"0"}));

        // Beside the workbook first, then as given.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("book")));
        const QString book = dir.filePath(QStringLiteral("book"));
        const QString absolute = writeImage(dir.filePath(QStringLiteral("face.png")), {40, 40});
        // This check must run before a face.png is written into the book folder: for now the
        // picture exists only one level up and is found through its full path.
        QCOMPARE(PersonWorkbook::findPicture(book, absolute), absolute);
        writeImage(book + QStringLiteral("/face.png"), {40, 40});
        QCOMPARE(PersonWorkbook::findPicture(book, QStringLiteral("face.png")),
                 book + QStringLiteral("/face.png"));
        // The placeholder stands for no picture and resolves to no file.
        QCOMPARE(PersonWorkbook::findPicture(book, QStringLiteral("0")), QString());
    }

    // A header lists code.name pairs separated by blanks. The expected map holds only codes that
    // differ from the id of the type with that name, so an empty map means the workbook's codes
    // can be used as they are.
    void typeHeader_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("codes"); // code:id pairs
        QTest::addColumn<QStringList>("added");
        QTest::newRow("known types") << "Type(1.Staff 2.Visitor)"
                                     << "" << QStringList();
        // Guest is unknown and gets created. Its new id is 2 + 1 = 3, the same as its code in the
        // header, so no map entry is needed.
        QTest::newRow("new type") << "Type(1.Staff 2.Visitor 3.Guest)"
                                  << "" << QStringList({"Guest"});
        // The name decides, not the number: Visitor already exists with id 2, so code 7 maps to 2
        // and nothing is created.
        QTest::newRow("renumbered") << "Type(7.Visitor)"
                                    << "7:2" << QStringList();
        QTest::newRow("codes 1 and 2 never map") << "Type(1.Other)"
                                                 << "" << QStringList();
        QTest::newRow("result workbook's trailing blank") << "Type(1.Staff 2.Visitor )"
                                                          << "" << QStringList();
        // The double blank leaves an empty piece between the entries, which must not become a
        // type. Cook is created with id 3, and since its code is 9 the map gets 9:3.
        QTest::newRow("two blanks in a row") << "Type(1.Staff  9.Cook)"
                                             << "9:3" << QStringList({"Cook"});
        QTest::newRow("empty header") << ""
                                      << "" << QStringList();
    }
    void typeHeader()
    {
        QFETCH(QString, header);
        QFETCH(QString, codes);
        QFETCH(QStringList, added);
        const PersonWorkbook::TypeList types {{1, "Staff"}, {2, "Visitor"}};
        QStringList created;
        // The callback runs for names the type list does not know and returns the id of the new
        // type.
        const QMap<int, int> map = PersonWorkbook::mapTypeCodes(
                PersonWorkbook::parseTypeCodeList(header), types, [&](const QString &name) {
                    created << name;
                    // The name is appended first, so the size is at least 1 and the new ids follow
                    // on from the known ids 1 and 2.
                    return 2 + created.size();
                });
        QCOMPARE(created, added);
        QStringList pairs;
        // QMap iterates in ascending key order, so the joined text does not depend on the order of
        // the header.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            pairs << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        QCOMPARE(pairs.join(QLatin1Char(',')), codes);
        // No entry without a name survives (a nameless type is never created).
        for (const PersonWorkbook::TypeCodeEntry &e : PersonWorkbook::parseTypeCodeList(header))
            QVERIFY(!e.name.trimmed().isEmpty());
    }

    // The reasons come in a fixed order: name, gender, number, type, group. All that apply are
    // reported together, not just the first.
    void checkReasonsInOrder()
    {
        // Name and number stay unset, and the other three values lie outside what is allowed, so
        // five reasons are due at once.
        ParlexArchive a;
        a.set_gender(3);
        a.set_archive_type_code(9);
        a.set_archive_group_id(77);
        // The first list holds the allowed type codes, the second the allowed groups. Below, type
        // 2 and group 3 pass because each is found in its own list.
        QCOMPARE(PersonWorkbook::fieldReasons(a, {1, 2}, {2, 3}),
                 QStringList({"TK_NameEmpty", "TK_GenderInvalid", "TK_NumberEmpty",
                              "TK_TypeInvalid", "TK_GroupInvalid"}));
        // The same record is corrected field by field. No birthday is ever set, and that gives no
        // reason.
        a.set_name("Ada");
        a.set_gender(1);
        a.set_certificate_no("A1");
        a.set_archive_type_code(2);
        a.set_archive_group_id(3);
        QVERIFY(PersonWorkbook::fieldReasons(a, {1, 2}, {2, 3}).isEmpty());

        QTemporaryDir dir;
        QCOMPARE(PersonWorkbook::pictureReason(dir.path(), QStringLiteral("none.jpg")),
                 QStringLiteral("TK_PicPathInvalid"));
        // A file that exists but does not decode as a picture has a different reason from a path
        // that leads nowhere.
        QFile junk(dir.filePath(QStringLiteral("junk.jpg")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("no picture");
        // Closing writes out the buffered bytes before the file is read through its path.
        junk.close();
        QCOMPARE(PersonWorkbook::pictureReason(dir.path(), QStringLiteral("junk.jpg")),
                 QStringLiteral("TK_PicLoadFail"));
        writeImage(dir.filePath(QStringLiteral("ok.png")), {50, 50});
        QCOMPARE(PersonWorkbook::pictureReason(dir.path(), QStringLiteral("ok.png")), QString());
    }

    // Both kinds of row share their first nine columns, with the type at 4, the picture at 6, the
    // validity at 7 and the remark at 8. The result row adds a tenth cell for the outcome.
    void resultAndExportRows()
    {
        ParlexArchive a;
        a.set_name("Ada");
        a.set_gender(2);
        a.set_birthday("1990-05-01 00:00:00");
        a.set_certificate_no("A1");
        a.set_archive_type_code(3);
        a.set_address("night shift");
        const QVariantList result = PersonWorkbook::resultRow(
                a, {"0", "x.jpg"}, false, QStringLiteral("why"), QStringLiteral("Root/A"), false);
        QCOMPARE(result.size(), 10);
        // The placeholder "0" is left out of the picture cell; only real names are written.
        QCOMPARE(result.at(6).toString(), QStringLiteral("x.jpg"));
        // The record has no validity at all, which is written as the permanent period and not as
        // an empty cell.
        QCOMPARE(result.at(7).toString(),
                 QStringLiteral("1970-01-01 00:00:00~1970-01-01 00:00:00"));
        QVERIFY(result.at(9).toString().endsWith(QLatin1String("(why)")));
        const PersonWorkbook::TypeList types {{1, "Staff"}, {2, "Visitor"}};
        // The last argument decides whether a blank follows the last type. parseTypeCodeList has
        // to cope with that blank when such a workbook is read again, which typeHeader checks.
        QVERIFY(PersonWorkbook::titleRow(false, types, true)
                        .at(4)
                        .toString()
                        .endsWith(QLatin1String("(1.Staff 2.Visitor )")));
        QVERIFY(PersonWorkbook::titleRow(false, types, false)
                        .at(4)
                        .toString()
                        .endsWith(QLatin1String("(1.Staff 2.Visitor)")));
        // Without types the brackets stay, with nothing between them.
        QVERIFY(PersonWorkbook::titleRow(false, {}, false)
                        .at(4)
                        .toString()
                        .endsWith(QLatin1String("()")));
        const QVariantList exported = PersonWorkbook::exportRow(
                a, QStringLiteral("Root/A"), QStringLiteral("pic/A/1.jpg"), false);
        QCOMPARE(exported.size(), 9);
        // The record holds the birthday with a time, but the cell carries the date alone.
        QCOMPARE(exported.at(2).toString(), QStringLiteral("1990-05-01"));
        QCOMPARE(exported.at(8).toString(), QStringLiteral("night shift"));
    }

    // Every permanent form the platform keeps (an imported person's empty ends, the seeded
    // permanent text, the zero date) exports as one cell, and that cell reads back as permanent.
    void exportedValidity_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("cell");
        const QString permanent = QStringLiteral("1970-01-01 00:00:00~1970-01-01 00:00:00");
        QTest::newRow("imported, empty") << ""
                                         << "" << permanent;
        QTest::newRow("seeded") << "1970-01-01 00:00:00"
                                << "1970-01-01 00:00:00" << permanent;
        QTest::newRow("zero date") << "0000-01-01 00:00:00"
                                   << "0000-01-01 00:00:00" << permanent;
        QTest::newRow("period") << "2024-01-01 00:00:00"
                                << "2025-01-01 00:00:00"
                                << "2024-01-01 00:00:00~2025-01-01 00:00:00";
        // One empty end does not make a period permanent. The "~" is still written, so the begin
        // stays a begin and the open end reads back as empty.
        QTest::newRow("one end empty") << "2024-01-01 00:00:00"
                                       << ""
                                       << "2024-01-01 00:00:00~";
    }
    void exportedValidity()
    {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QString, cell);
        ParlexArchive a;
        a.set_name("Ada");
        a.set_gender(2);
        a.set_certificate_no("A1");
        a.set_valid_time_begin(begin.toStdString());
        a.set_valid_time_end(end.toStdString());
        const QVariantList exported = PersonWorkbook::exportRow(
                a, QStringLiteral("Root/A"), QStringLiteral("pic/A/1.jpg"), false);
        QCOMPARE(exported.at(7).toString(), cell);
        // The result row must write the validity exactly as the export row does, or the two
        // workbooks would disagree about the same person.
        QCOMPARE(PersonWorkbook::resultRow(a, {}, true, QString(), QString(), false)
                         .at(7)
                         .toString(),
                 cell);

        // The exported cells go straight back into readRow, without a file in between. This fails
        // if the column order of writing and reading drifts apart.
        PersonWorkbook::Row row;
        QVERIFY(PersonWorkbook::readRow(exported, false, {}, &row));
        // The expected ends come from the cell, not from the record's original values: empty ends
        // and the zero date both return as 1970-01-01 00:00:00.
        QCOMPARE(QString::fromStdString(row.record.get_valid_time_begin()),
                 cell.section(QLatin1Char('~'), 0, 0));
        QCOMPARE(QString::fromStdString(row.record.get_valid_time_end()),
                 cell.section(QLatin1Char('~'), 1, 1));
    }

    // The path is judged segment by segment at "/". A ".." or an empty segment becomes "_", as do
    // back slashes and colons inside a segment. "/etc" splits into an empty segment and "etc",
    // giving "_/etc", which is relative and stays below the export folder.
    void safeFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("nested") << "Staff/Nights"
                                << "Staff/Nights";
        QTest::newRow("climbs out") << "../../etc"
                                    << "_/_/etc";
        QTest::newRow("back slash and colon") << "a\\b:c"
                                              << "a_b_c";
        QTest::newRow("empty") << ""
                               << "_";
        QTest::newRow("absolute") << "/etc"
                                  << "_/etc";
    }
    void safeFolders()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(PersonWorkbook::safeFolderPath(path), folder);
    }

    // The file name carries the fields, separated by "#". Six are needed, and the sixth is the
    // type, read without the suffix of the file.
    void pictureNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("complete") << "Tom#1#1990-05-01#A123#Staff#Visitor.jpg"
                                  << ""
                                  << "Tom"
                                  << "Visitor";
        // With too few fields the name is still taken over, so the message can be shown next to
        // it. Without any separator the whole file name, suffix included, serves as the name.
        QTest::newRow("five fields") << "Tom#1#1990-05-01#A123#Staff.jpg"
                                     << "TK_ImageNameError"
                                     << "Tom"
                                     << "";
        QTest::newRow("no separators") << "portrait.jpg"
                                       << "TK_ImageNameError"
                                       << "portrait.jpg"
                                       << "";
        // Both the gender 3 and the blank in "A 12" are wrong, but there is only one message: the
        // number is checked after the gender and its message replaces the earlier one.
        QTest::newRow("gender 3 and a bad number: the later check")
                << "Tom#3#1990-05-01#A 12#Staff#Visitor.jpg"
                << "TK_PersonNoFormatError"
                << "Tom"
                << "Visitor";
        // Month and day need two digits each. The fields are complete, so the type is read in
        // spite of the error.
        QTest::newRow("bad birthday") << "Tom#1#1990-5-1#A1#Staff#Visitor.png"
                                      << "TK_BirthdayFormatError"
                                      << "Tom"
                                      << "Visitor";
        QTest::newRow("nine fields") << "Tom#1#1990-05-01#A1#Staff-F2#Visitor#x#a~b#note.jpg"
                                     << ""
                                     << "Tom"
                                     << "Visitor";
    }
    void pictureNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, type);
        const PersonWorkbook::PictureName p = PersonWorkbook::readPictureName(file);
        QCOMPARE(p.message, message);
        QCOMPARE(QString::fromStdString(p.record.get_name()), name);
        // Type and pictures are compared only when there were enough fields.
        if (!p.enoughFields)
            return;
        QCOMPARE(p.typeName, type);
        // The entry starts with "/", so that putting a folder such as /pics in front gives a full
        // path.
        QCOMPARE(p.pictures, QStringList({QLatin1Char('/') + file}));
        if (message.isEmpty()) {
            // The fields as read, the picture with its folder, the last field without the
            // picture's suffix.
            const QVariantList row = PersonWorkbook::pictureNameRow(QStringLiteral("/pics"), file);
            QCOMPARE(row.size(), 9);
            QCOMPARE(row.at(4).toString(), type);
            QCOMPARE(row.at(6).toString(), QStringLiteral("/pics/") + file);
            // Nine fields have eight separators. The ninth is the remark, so "note.jpg" gives
            // "note"; the six-field name has five separators and no remark.
            QCOMPARE(row.at(8).toString(),
                     file.count(QLatin1Char('#')) >= 8 ? QStringLiteral("note") : QString());
            // The record read from the name and the row made from it must agree on the remark.
            QCOMPARE(QString::fromStdString(p.record.get_address()), row.at(8).toString());
        }
    }

    // The longer side comes down to 400 and the proportions stay: 1200x900 is divided by 3 and
    // gives 400x300. A picture already within that limit keeps its size.
    void scaling_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("target");
        QTest::newRow("600x800") << QSize(600, 800) << QSize(300, 400);
        QTest::newRow("1200x900") << QSize(1200, 900) << QSize(400, 300);
        QTest::newRow("200x300 kept") << QSize(200, 300) << QSize(200, 300);
    }
    void scaling()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, target);
        QCOMPARE(PictureScaling::targetSize(size), target);
    }

    void scalingKeepsEveryOriginal()
    {
        QTemporaryDir dir;
        const QString big = writeImage(dir.filePath(QStringLiteral("big.JPG")), {600, 800});
        const QString small = writeImage(dir.filePath(QStringLiteral("small.png")), {200, 300});
        writeImage(dir.filePath(QStringLiteral("other.bmp")), {600, 800});
        // The upper-case suffix of big.JPG counts and other.bmp does not, hence two files.
        QCOMPARE(PictureScaling::pictureFiles(dir.path()).size(), 2);
        QCOMPARE(PictureScaling::scaleInPlace(big), PictureScaling::Scaled);
        QCOMPARE(QImage(big).size(), QSize(300, 400));
        // The full-size picture is kept under its own name in the backup folder, while the scaled
        // one takes its place.
        QCOMPARE(QImage(dir.filePath(QStringLiteral("backup/big.JPG"))).size(), QSize(600, 800));
        QCOMPARE(PictureScaling::scaleInPlace(small), PictureScaling::AlreadySmall);
        QCOMPARE(QImage(small).size(), QSize(200, 300));
        // A second large picture of the same name: its backup cannot be made, so it stays.
        writeImage(big, {900, 1200});
        // backup/big.JPG is still there from the first scaling and must not be overwritten. The
        // backup comes before the change, so when it fails the new picture keeps its 900x1200.
        QCOMPARE(PictureScaling::scaleInPlace(big), PictureScaling::BackupFailed);
        QCOMPARE(QImage(big).size(), QSize(900, 1200));
        QCOMPARE(PictureScaling::scaleInPlace(dir.filePath(QStringLiteral("none.jpg"))),
                 PictureScaling::Missing);
    }
};

// A core application without a GUI is enough, because QImage needs no window system. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPersonWorkbook)
#include "tst_personworkbook.moc"
