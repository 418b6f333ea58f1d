#pragma once
// "Minta szövegek szerkesztése": the editor of the contract's text parts. The
// caller loads a file (loadFile) and shows the window modally; "File mentése"
// writes the text back to TemplateFileName. Closing it (also with Esc) while
// the text has unsaved changes asks whether to save them first.
#include <QDialog>

class QToolButton;

namespace zenka {

class RichTextEditor;

class TFormWords : public QDialog {
    Q_OBJECT
public:
    explicit TFormWords(QWidget *parent = nullptr);

    // The file being edited; empty: nothing is saved.
    QString TemplateFileName;

    RichTextEditor *Editor;
    QToolButton *ToolButtonSave;

    // TemplateFileName := path, and the file into the text; false (after a
    // message) when it cannot be read.
    bool loadFile(const QString &path);
    // Writes the text to TemplateFileName; false after a message on failure.
    bool ToolButtonSaveClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether the window may close: asks about unsaved changes.
    bool mayClose();
};


} // namespace zenka
