/*
 * Edits RTF questionnaires in a dialog built around a RichTextEditor, with its own buttons for
 * new, open, save, print and help. The document's modified flag is cleared after a successful save
 * or load, and opening a file or leaving the dialog first goes through mayDrop, which can call the
 * save. The print report is laid out once in the constructor; each print then refills the strings
 * and the text it reads before the preview opens.
 */
#include "employers/texts/TFormEgyeb_Kerdoiv.h"

#include "core/templates/PrintStep.h"
#include "core/AppSettings.h"
#include "core/help/ShowHelpTopic.h"
#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "core/TextRoutines.h"
#include "core/templates/TemplateTexts.h"
#include "employers/texts/RichTextEditor.h"
#include "employers/texts/UnsavedText.h"
#include "platform/files/PathCase.h"
#include "platform/files/RtfDocument.h"
#include "platform/files/RtfReader.h"
#include "platform/files/RtfWriter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {


namespace {
const QString kFilter = QStringLiteral("Rich Text Format (*.rtf)");
}

TFormEgyeb_Kerdoiv::TFormEgyeb_Kerdoiv(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEgyeb_Kerdoiv"));
    setWindowTitle(QStringLiteral("Kérdőívek - nyomtatványok"));
    resize(900, 640);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Editor = new RichTextEditor(this, 150, 250);
    column->addWidget(Editor);
    // The call order is the toolbar order: these five buttons take places 0 to 4 and the header
    // checkbox place 5, all in front of the formatting controls.
    ToolButtonNew = Editor->addWindowButton(QStringLiteral("ToolButton4"), QStringLiteral("Új lap"),
                                            QStringLiteral("document-new"));
    ToolButtonOpen = Editor->addWindowButton(QStringLiteral("ToolButtonOpen"), QStringLiteral("File megnyitása"),
                                             QStringLiteral("document-open"));
    ToolButtonSave = Editor->addWindowButton(QStringLiteral("ToolButtonSave"), QStringLiteral("File mentése"),
                                             QStringLiteral("document-save"));
    ToolButtonPrint = Editor->addWindowButton(QStringLiteral("ToolButton3"), QStringLiteral("Nyomtatás"),
                                              QStringLiteral("document-print"));
    ToolButtonHelp = Editor->addWindowButton(QStringLiteral("ToolButton6"),
                                             QStringLiteral("Segítség a modul használatához"),
                                             QStringLiteral("help-contents"));
    headerCheck = new QCheckBox(QStringLiteral("Fejléc bekapcsolva"), Editor);
    headerCheck->setObjectName(QStringLiteral("CheckBox1"));
    headerCheck->setChecked(true);
    headerCheck->setFocusPolicy(Qt::NoFocus);
    Editor->addWindowWidget(headerCheck);

    connect(ToolButtonNew, &QToolButton::clicked, this, [this] { ui::guarded([this] { ToolButtonNewClick(); }); });
    connect(ToolButtonOpen, &QToolButton::clicked, this, [this] { ui::guarded([this] { ToolButtonOpenClick(); }); });
    connect(ToolButtonSave, &QToolButton::clicked, this, [this] { ui::guarded([this] { ToolButtonSaveClick(); }); });
    connect(ToolButtonPrint, &QToolButton::clicked, this, [this] { ToolButtonPrintClick(); });
    // Help goes out as a signal that the window itself answers in the next connect, so other
    // listeners can be attached to the same request.
    connect(ToolButtonHelp, &QToolButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    connect(this, &TFormEgyeb_Kerdoiv::helpRequested, this, [](int topic) { ShowHelpTopic(topic); });
    // Must run before any print, since prepareReport writes through the header_ and text_ pointers
    // set there.
    buildReport();
    StepSplashPrintProgress(1);
}

// Only the folder in which the open and save dialogs start; the user may choose a file elsewhere.
QString TFormEgyeb_Kerdoiv::folder()
{
    return files::resolveIgnoringCase(AppSettings().ProgramDir, QStringLiteral("Kerdoiv"));
}

// Any dot in the file name counts as an extension: "lap" becomes "lap.rtf", while "lap.rtf" and
// "lap.v2" stay. Only the last path part is examined, so "/a.b/lap" still gets the ending.
QString TFormEgyeb_Kerdoiv::saveName(const QString &chosen)
{
    return QFileInfo(chosen).fileName().contains(QLatin1Char('.')) ? chosen : chosen + QStringLiteral(".rtf");
}

void TFormEgyeb_Kerdoiv::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Going on would clear the text being edited.
    if (event->spontaneous())
        return;
    // prepareReport reads the owner's row from this query. It is opened only when not already
    // active, as DM() is shared with other code.
    ui::guarded([] {
        TDM &dm = DM();
        if (!dm.ZQueryTulajdonos.active())
            dm.ZQueryTulajdonos.open();
    });
    Editor->SetupRuler();
    Editor->clearText();
    Editor->textEdit->setFocus();
}

void TFormEgyeb_Kerdoiv::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Editor->SetupRuler();
}

// Gives true only once the file is written. Cancelling and a failed write both give false, which
// callers take as a sign to keep the text.
bool TFormEgyeb_Kerdoiv::ToolButtonSaveClick()
{
    const QString chosen = ui::Dialogs::current().saveFileName(this, QStringLiteral("File mentése"), folder(), kFilter);
    if (chosen.isEmpty())
        return false;
    QString error;
    if (!files::RtfDocument::save(saveName(chosen), *Editor->document(), &error)) {
        ui::showMessage(error);
        return false;
    }
    // Reached only after a successful write, so a failed save leaves the text marked as changed.
    Editor->document()->setModified(false);
    return true;
}

void TFormEgyeb_Kerdoiv::ToolButtonNewClick()
{
    // Asks about any text that is not empty, changed or not. The order of the conditions matters:
    // the save runs only after a yes, and a no goes straight on to clearing.
    if (!Editor->document()->isEmpty() &&
        ui::askYes(QStringLiteral("A dokumentum nem üres. Kívánja menteni?"), kSaveTitle) && !ToolButtonSaveClick())
        return;   // the save was cancelled or failed: the text stays
    Editor->clearText();
}

void TFormEgyeb_Kerdoiv::ToolButtonOpenClick()
{
    if (!mayDrop())
        return;
    const QString path =
        ui::Dialogs::current().openFileName(this, QStringLiteral("Kérdőívek betöltése"), folder(), kFilter);
    if (path.isEmpty())
        return;
    // Loaded into a separate document first, so a file that cannot be read leaves the editor's
    // text untouched.
    QTextDocument loaded;
    QString error;
    if (!files::RtfDocument::load(path, loaded, &error)) {
        ui::showMessage(error);
        return;
    }
    QTextDocument *doc = Editor->document();
    doc->clear();
    // The emptied document is prepared again before the text goes in, as the editor's constructor
    // did for the new one. The editor keeps its own document object throughout; only the content
    // is exchanged.
    files::RtfDocument::prepare(*doc);
    QTextCursor(doc).insertFragment(QTextDocumentFragment(&loaded));
    // Inserting the fragment marks the document as changed; without this, a file just opened would
    // count as unsaved.
    doc->setModified(false);
    Editor->textEdit->moveCursor(QTextCursor::Start);
    // Called directly, so the toolbar and ruler show the first paragraph even if moving the caret
    // sent no signal.
    Editor->SelectionChange();
}

// Hands the save over as a callback, so a save that is cancelled or fails can be told from one
// that worked.
bool TFormEgyeb_Kerdoiv::mayDrop()
{
    return mayDropText(*Editor->document(), [this] { return ToolButtonSaveClick(); });
}

// QDialog's accept and reject both end here, so a single check covers every way of leaving. When
// it refuses, the dialog stays open with its text.
void TFormEgyeb_Kerdoiv::done(int result)
{
    if (mayDrop())
        QDialog::done(result);
}

void TFormEgyeb_Kerdoiv::closeEvent(QCloseEvent *event)
{
    // The close event is refused whatever the answer; an agreed close happens through reject and
    // done, which hide the dialog. A dialog already hidden asks nothing.
    event->ignore();
    if (isVisible())
        reject();
}

void TFormEgyeb_Kerdoiv::keyPressEvent(QKeyEvent *event)
{
    // Returns before QDialog sees the key, so the question about unsaved text comes once.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The text items hold lambdas that read the members at print time, so the layout is built once and
// only the strings change. The phone line ends at half the band's width, where the right-aligned
// identifier begins.
void TFormEgyeb_Kerdoiv::buildReport()
{
    using namespace report;
    Report &r = report_;
    r.title = QStringLiteral("Kérdőívek - nyomtatványok");
    r.paper = PaperSize::A4;
    const double width = r.bandWidth();
    Band &title = r.addBand(BandKind::Title, 18);
    title.name = QStringLiteral("QRBandTitle");
    const Font bold("Arial", 10, true);
    title.addText(0, 0, width * 0.6, [this] { return ownerName_; }, bold);
    title.addText(0, 5, width * 0.6, [this] { return addressLine_; }, bold);
    title.addText(0, 10, width * 0.5, [this] { return phone_; }, bold);
    Text &id = title.addText(width * 0.5, 10.5, width * 0.5, [this] { return identifierLine_; }, Font("Arial", 8, true));
    id.align = Qt::AlignRight;
    header_ = &title;
    Band &body = r.addBand(BandKind::Detail, 10);
    body.name = QStringLiteral("QRBandText");
    text_ = &body.addRichText(0, 0, width, 10);
    text_->name = QStringLiteral("QRRichText1");
    composite_.add(r);
}

void TFormEgyeb_Kerdoiv::prepareReport()
{
    // The text passes through RTF, as it is saved.
    QTextDocument copy;
    // Formatting that the RTF writer or reader does not carry is therefore missing on paper as
    // well. The editor's document is only read, and its modified flag stays as it was.
    files::RtfReader::read(files::RtfWriter::write(*Editor->document()), copy);
    text_->setDocument(copy);
    header_->enabled = headerCheck->isChecked();
    db::Query &owner = DM().ZQueryTulajdonos;
    // Gives an empty string when the query is closed or has no row, so a print without owner data
    // still goes through with blank lines.
    auto value = [&owner](const char *f) {
        return owner.active() && !owner.isEmpty() ? owner.fieldByName(QString::fromLatin1(f)).asString() : QString();
    };
    ownerName_ = value("nev");
    addressLine_ = JoinedParts({value("isz"), value("telepules"), value("cim")});
    phone_ = value("telefon");
    // This number comes from the current user, not from the owner's row. The label is printed even
    // when the value is empty.
    identifierLine_ = QStringLiteral("Kilencjegyű azonosító: ") + CurrentUserText(QStringLiteral("alairas_antsz"));
}

void TFormEgyeb_Kerdoiv::ToolButtonPrintClick()
{
    // The data is gathered inside the step, just before the preview, so the print has the text and
    // the checkbox as they stand then.
    auto print = [this] {
        prepareReport();
        PreviewReport(composite_, this);
    };
    RunPrintStep(QStringLiteral("FormEgyeb_Kerdoiv"), print);
}

} // namespace zenka
