/*
 * Builds a read-only text dialog from a declaration and can give its text back as plain text. The
 * constructor makes either a scrolling text box or a label, and the other pointer stays null;
 * shownText and showEvent choose their path by testing Box.
 */
#include "core/help/FixedTextWindow.h"


#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zenka {

FixedTextWindow::FixedTextWindow(const FixedTextDecl &decl, QWidget *parent) : QDialog(parent)
{
    setObjectName(decl.name);
    setWindowTitle(decl.caption);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    if (!decl.heading.isEmpty()) {
        Heading = new QLabel(decl.heading, this);
        Heading->setObjectName(QStringLiteral("LabelHeading"));
        // Pinned to plain text, so a heading holding characters such as < or & is shown as written
        // and not taken for markup.
        Heading->setTextFormat(Qt::PlainText);
        QFont bold = Heading->font();
        bold.setBold(true);
        Heading->setFont(bold);
        Heading->setAlignment(Qt::AlignCenter);
        column->addWidget(Heading);
    }
    if (decl.scrolling) {
        Box = new QTextEdit(this);
        Box->setObjectName(QStringLiteral("RxRichEdit1"));
        Box->setReadOnly(true);
        Box->setTabStopDistance(40);
        if (decl.html)
            Box->setHtml(decl.text);
        else
            Box->setPlainText(decl.text);
        column->addWidget(Box, 1);
        resize(decl.size.isEmpty() ? QSize(600, 400) : decl.size);
    } else {
        Label = new QLabel(this);
        Label->setObjectName(QStringLiteral("LabelText"));
        Label->setTextFormat(decl.html ? Qt::RichText : Qt::PlainText);
        Label->setText(decl.text);
        column->addWidget(Label);
        column->setSizeConstraint(QLayout::SetFixedSize);   // a fixed-size dialog
    }
}

QString FixedTextWindow::shownText() const
{
    if (Box)
        return Box->toPlainText();
    // Label is set whenever Box is null. For rich text the label would return the HTML source, so
    // the text goes through a temporary document that drops the tags.
    if (Label->textFormat() != Qt::RichText)
        return Label->text();
    QTextDocument doc;
    doc.setHtml(Label->text());
    return doc.toPlainText();
}

void FixedTextWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, such as restoring a minimized window, and
    // keeps the reader's place.
    if (event->spontaneous() || !Box)
        return;
    // Every showing starts at the top of the text.
    QTextCursor start = Box->textCursor();
    start.movePosition(QTextCursor::Start);
    Box->setTextCursor(start);
    Box->verticalScrollBar()->setValue(0);
}

} // namespace zenka
