/*
 * Builds a Paradox table through the pxlib functions fetched at run time. create describes the
 * fields to pxlib and leaves the open document in the shared Impl; addRow turns a row of QVariants
 * into pxlib cells by the fields remembered there, and close gives the document back. A null
 * document pointer means that nothing is open, which addRow refuses and close accepts. Failures
 * leave their message in the same Impl.
 */
#include "platform/files/ParadoxWriter.h"

#include "platform/files/PxLibrary.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <cstdlib>
#include <cstring>

namespace zenka::files {

namespace {
// Subtracted from QDate's Julian day so that day 1 is 1 January of year 1. For example, 1 January
// 2000 is Julian day 2451545 and is stored as 730120.
constexpr qint64 kJulianOffset = 1721425;
}

struct ParadoxWriter::Impl {
    const PxLibrary *px = nullptr;   // set by the first create
    pxdoc_t *doc = nullptr;
    std::vector<ParadoxField> fields;
    CodePage page = CodePage::Cp1250;
    QString path;
    QString error;

    // Returns false so that a caller can record the message and leave in one statement. The
    // message names the path, so create stores the path before anything can fail.
    bool fail(const QString &what)
    {
        error = QStringLiteral("A(z) %1 állomány nem írható: %2").arg(QDir::toNativeSeparators(path), what);
        return false;
    }
};

ParadoxWriter::ParadoxWriter() : d(std::make_unique<Impl>()) {}

ParadoxWriter::~ParadoxWriter() { close(); }

const QString &ParadoxWriter::error() const { return d->error; }

bool ParadoxWriter::create(const QString &path, const std::vector<ParadoxField> &fields, CodePage page)
{
    close();
    d->path = path;
    d->fields = fields;
    d->page = page;
    d->error.clear();
    d->px = pxLibrary();
    if (!d->px)
        return d->fail(pxLibraryMissingText());
    QFile::remove(path);
    d->doc = d->px->newDoc();
    if (!d->doc)
        return d->fail(QStringLiteral("nincs memória"));
    // pxlib keeps the field array and frees it (with its names) on close.
    auto *defs = static_cast<pxfield_t *>(std::calloc(fields.size(), sizeof(pxfield_t)));
    bool hasMemo = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const QByteArray name = TextCodec::encode(page, fields[i].name);
        // The extra byte takes along the terminating zero that QByteArray keeps after its data;
        // pxlib gets the name as a C string without a length.
        defs[i].px_fname = static_cast<char *>(std::malloc(size_t(name.size()) + 1));
        std::memcpy(defs[i].px_fname, name.constData(), size_t(name.size()) + 1);
        defs[i].px_ftype = char(fields[i].type);
        defs[i].px_flen = fields[i].length;
        defs[i].px_fdc = 0;
        hasMemo = hasMemo || fields[i].type == ParadoxType::Memo || fields[i].type == ParadoxType::FmtMemo;
    }
    if (d->px->createFile(d->doc, defs, int(fields.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB)
        < 0) {
        d->px->deleteDoc(d->doc);
        // A pointer left set here would make the destructor or the next create close a document
        // that is already deleted.
        d->doc = nullptr;
        return d->fail(QStringLiteral("nem hozható létre"));
    }
    d->px->setValue(d->doc, "codepage", page == CodePage::Cp852 ? 852.0f : 1250.0f);
    const QFileInfo info(path);
    d->px->setParameter(d->doc, "tablename", QFile::encodeName(info.completeBaseName()).constData());
    if (hasMemo) {
        const QString memoPath = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".MB");
        QFile::remove(memoPath);
        if (d->px->setBlobFile(d->doc, QFile::encodeName(memoPath).constData()) < 0) {
            close();
            return d->fail(QStringLiteral("a memó állomány nem hozható létre"));
        }
    }
    return true;
}

bool ParadoxWriter::addRow(const std::vector<QVariant> &values)
{
    if (!d->doc)
        return d->fail(QStringLiteral("nincs megnyitva"));
    const size_t n = d->fields.size();
    // The cells hold raw pointers into texts, and pointers holds addresses of cells. All three are
    // sized once and must not grow, and they have to live until insertRecord returns.
    std::vector<pxval_t> cells(n);
    std::vector<pxval_t *> pointers(n);
    std::vector<QByteArray> texts(n);
    for (size_t i = 0; i < n; ++i) {
        pxval_t &c = cells[i];
        std::memset(&c, 0, sizeof c);
        pointers[i] = &c;
        const ParadoxField &f = d->fields[i];
        c.type = int(f.type);
        // A row shorter than the field list is filled up with nulls; values beyond the last field
        // are ignored.
        const QVariant v = i < values.size() ? values[i] : QVariant();
        if (v.isNull() || !v.isValid()) {
            c.isnull = 1;
            continue;
        }
        switch (f.type) {
        case ParadoxType::Alpha:
        case ParadoxType::Memo:
        case ParadoxType::FmtMemo:
            texts[i] = TextCodec::encode(d->page, v.toString());
            // The cut is made after encoding because the field length counts bytes in the record,
            // not characters. Memo texts are not cut.
            if (f.type == ParadoxType::Alpha)
                texts[i].truncate(f.length);
            if (texts[i].isEmpty()) {
                // An empty text is stored as a null, so the two cannot be told apart when the
                // table is read back.
                c.isnull = 1;
                break;
            }
            c.value.str.val = texts[i].data();
            c.value.str.len = int(texts[i].size());
            break;
        case ParadoxType::Date:
            c.value.lval = long(v.toDate().toJulianDay() - kJulianOffset);
            break;
        case ParadoxType::Time:
            c.value.lval = v.toTime().msecsSinceStartOfDay();
            break;
        case ParadoxType::Logical:
            c.value.lval = v.toBool() ? 1 : 0;
            break;
        case ParadoxType::Number:
        case ParadoxType::Currency:
            c.value.dval = v.toDouble();
            break;
        // The integer fields (Short, Long, AutoInc) come here.
        default:
            c.value.lval = long(v.toLongLong());
            break;
        }
    }
    if (d->px->insertRecord(d->doc, pointers.data()) < 0)
        return d->fail(QStringLiteral("a sor nem írható"));
    return true;
}

bool ParadoxWriter::close()
{
    // Makes a repeated call harmless, as when the destructor runs after an explicit close.
    if (!d->doc)
        return true;
    d->px->close(d->doc);
    d->px->deleteDoc(d->doc);
    d->doc = nullptr;
    return true;
}

} // namespace zenka::files
