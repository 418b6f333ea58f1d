#pragma once
// The workplace survey form as one table: its eleven sections in order, each
// with its button caption, its editors (column, label, kind, offered values),
// its framed boxes, its head-count grids and the item list it shows. The
// survey window builds its form page from it, and the report reads the same
// columns and labels from it.
#include "core/templates/RecordWindowDecl.h"

#include <QStringList>
#include <vector>

namespace zenka {

// A grid of head counts: rows of a prefix each, columns of a suffix each; the
// column of a cell is prefix + suffix ("psz_" + "k" + "no").
struct SurveyCountGrid {
    QString name;                 // the box's object name
    QString caption;              // the box's frame caption
    QStringList rowCaptions;      // "Közvetve:", "Közvetlenül:"
    QStringList rowPrefixes;      // "psz_k", "psz_kl"
    QStringList columnCaptions;   // "Nő", "Férfi", "Fiatalkorú"
    QStringList columnSuffixes;   // "no", "ferfi", "fiatal"

    QString field(int row, int column) const { return rowPrefixes[row] + columnSuffixes[column]; }
    QStringList fields() const;
};

enum class SurveyItemList { None, Pszicho, Vegyi, Eve };

struct SurveySection {
    QString button = {};                        // the section button's caption
    QString name = {};                          // the section frame's object name
    std::vector<EditorDecl> editors = {};       // caption/editor pairs
    std::vector<EditorGroupDecl> boxes = {};    // framed boxes of check boxes and edits
    std::vector<SurveyCountGrid> counts = {};   // head-count grids
    SurveyItemList items = SurveyItemList::None;
};

// The eleven sections in the order of the form.
const std::vector<SurveySection> &SurveySections();

// The section of a button caption (nullptr when none has it).
const SurveySection *SurveySectionByButton(const QString &button);

// The declaration of a column anywhere in the form (nullptr when it is not on it).
const EditorDecl *SurveyEditor(const QString &field);

// The chemical risk factors in their order: column and name.
const std::vector<std::pair<QString, QString>> &SurveyChemicalFactors();

// The head-count grid of an exposure (" Expozicíóban foglalkoztatott dolgozók száma ").
SurveyCountGrid SurveyExposureGrid(const QString &prefix, bool olderColumn = false,
                                   const QString &caption = QStringLiteral(" Expozicíóban foglalkoztatott dolgozók száma "));

} // namespace zenka
