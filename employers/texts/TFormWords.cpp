/*
 * Edits one RTF file in place: loadFile() remembers the path and fills the editor, and
 * ToolButtonSaveClick() writes the text back to that path. The document's modified flag links the
 * two, since both clear it on success and mayClose() relies on it to decide whether to ask.
 * Closing runs through done(), where a failed save leaves the window open.
 */
#include "employers/texts/TFormWords.h"

#include "employers/texts/RichTextEditor.h"
#include "employers/texts/UnsavedText.h"
#include "platform/files/RtfDocument.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {


TFormWords::TFormWords(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWords"));
    setWindowTitle(QStringLiteral("Minta szövegek szerkesztése"));
    resize(820, 600);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Editor = new RichTextEditor(this);
    column->addWidget(Editor);
    ToolButtonSave = Editor->addWindowButton(QStringLiteral("ToolButtonSave"), QStringLiteral("File mentése"),
                                             QStringLiteral("document-save"));
    connect(ToolButtonSave, &QToolButton::clicked, this, &TFormWords::ToolButtonSaveClick);
}

bool TFormWords::loadFile(const QString &path)
{
    TemplateFileName = path;
    QString error;
    QTextDocument *doc = Editor->document();
    if (!files::RtfDocument::load(path, *doc, &error)) {
        Editor->clearText();
        ui::showMessage(error);
        return false;
    }
    // Freshly loaded text counts as unchanged, so closing straight away asks nothing.
    doc->setModified(false);
    Editor->textEdit->moveCursor(QTextCursor::Start);
    Editor->SelectionChange();
    return true;
}

bool TFormWords::ToolButtonSaveClick()
{
    if (TemplateFileName.isEmpty())
        return true;
    QString error;
    if (!files::RtfDocument::save(TemplateFileName, *Editor->document(), &error)) {
        ui::showMessage(error);
        return false;
    }
    // Cleared only after a successful write, so after a failure the next attempt to close asks
    // again.
    Editor->document()->setModified(false);
    return true;
}

bool TFormWords::mayClose()
{
    return mayDropText(*Editor->document(), [this] { return ToolButtonSaveClick(); });
}

void TFormWords::done(int result)
{
    if (mayClose())
        QDialog::done(result);
}

// The window manager's close goes through done(), which asks first.
void TFormWords::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window up until done(), reached through reject(), agrees. A
    // hidden window skips reject(), so a late close event asks nothing.
    event->ignore();
    if (isVisible())
        reject();
}

void TFormWords::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Editor->SetupRuler();
    Editor->textEdit->setFocus();
}

void TFormWords::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Editor->SetupRuler();
}

} // namespace zenka
