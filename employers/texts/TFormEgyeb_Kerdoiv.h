#pragma once
// "Kérdőívek - nyomtatványok": the practice's own questionnaires and forms as
// RTF files in the program's Kerdoiv folder, on the editing core of the text
// editors: a new document, open, save (".rtf" is added to a file name without
// an extension), print with an optional header of the practice's data, and
// help. Unsaved changes are asked about before a new document, another file,
// closing or Esc would drop them. Every opening starts with an empty text.
#include "platform/report/Report.h"

#include <QDialog>

class QCheckBox;
class QToolButton;

namespace zenka {

class RichTextEditor;

class TFormEgyeb_Kerdoiv : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 54;

    explicit TFormEgyeb_Kerdoiv(QWidget *parent = nullptr);

    RichTextEditor *Editor;
    QToolButton *ToolButtonNew;     // "ToolButton4"
    QToolButton *ToolButtonOpen;
    QToolButton *ToolButtonSave;
    QToolButton *ToolButtonPrint;   // "ToolButton3"
    QToolButton *ToolButtonHelp;    // "ToolButton6"
    QCheckBox *headerCheck;

    // The name a document is saved under: ".rtf" is added when the file's own
    // name has no extension.
    static QString saveName(const QString &chosen);
    // The folder the file dialogs start in.
    static QString folder();

    void ToolButtonNewClick();
    void ToolButtonOpenClick();
    // Asks for a name and saves; false when cancelled or failed.
    bool ToolButtonSaveClick();
    void ToolButtonPrintClick();

    // The report, prepared as the print shows it.
    report::CompositeReport &composite() { return composite_; }
    void prepareReport();

    void done(int result) override;

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildReport();
    bool mayDrop();

    report::Report report_;
    report::CompositeReport composite_;
    report::Band *header_ = nullptr;
    report::RichText *text_ = nullptr;
    QString ownerName_, addressLine_, phone_, identifierLine_;
};


} // namespace zenka
