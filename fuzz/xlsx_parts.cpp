// The XML parts of an .xlsx: the input's flag byte picks the part it stands
// for (sheet, shared strings, styles, workbook, relationships); the others
// are a small valid book's, so the fuzzer works on the XML, not the zip.
// The parts are stored, not deflated: the time goes to reading the XML.
#include "fuzz/FuzzInput.h"
#include "platform/files/XlsxReader.h"

#include <QFile>
#include <cstring>
#include <string>
#include <zip.h>

using namespace zenka;

namespace {

const char *const kNames[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml", "xl/workbook.xml",
                              "xl/_rels/workbook.xml.rels"};

const char *const kParts[] = {
    R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>45366</v></c></row></sheetData></worksheet>)",
    R"(<sst><si><t>Őrző</t></si></sst>)",
    R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="yyyy/mm/dd"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)",
    R"(<workbook><sheets><sheet name="Első" sheetId="1" r:id="rId1"/></sheets></workbook>)",
    R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="x/styles" Target="styles.xml"/></Relationships>)",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t which = data[0] % std::size(kNames);
    const std::string part(reinterpret_cast<const char *>(data + 1), size - 1);
    const QString path = fuzz::writeFile(QStringLiteral("r.xlsx"), {});
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return 0;
    // The buffers stay alive to zip_close, which reads them.
    for (size_t i = 0; i < std::size(kNames); ++i) {
        const char *text = i == which ? part.data() : kParts[i];
        const size_t length = i == which ? part.size() : std::strlen(kParts[i]);
        zip_source_t *src = zip_source_buffer(z, text, length, 0);
        const zip_int64_t at = zip_file_add(z, kNames[i], src, 0);
        if (at < 0)
            zip_source_free(src);
        else
            zip_set_file_compression(z, zip_uint64_t(at), ZIP_CM_STORE, 0);
    }
    zip_close(z);
    fuzz::readEverySheet<files::XlsxReader>(path);
    return 0;
}
