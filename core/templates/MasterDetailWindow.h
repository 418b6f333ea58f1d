#pragma once
// A master/detail window (TFormSablon03 or TFormSablon04) built from its
// declaration: the master list on page 1 (DBGridTorzs, PanelAlap, DBNavPanel,
// the find panel, paged by the row-limit bar) and the points of the current
// master row on page 2 (DBGridPont, PanelPont, DBNavPanel_Pont), each with its
// record routine set. The points follow the master row: they are reopened with
// the master's key in their query's parameter whenever the current master row
// changes, a new point gets the master's key in its link column, and points
// are edited only while the master stands on a saved row; a typed point
// holds the master (see DetailLink). F2, Esc and F5 run the routines of the
// page shown.
//
//     class TFormKockazat_PszMinta : public MasterDetailWindow<TFormSablon03> {
//         Q_OBJECT
//     public:
//         TFormKockazat_PszMinta() : MasterDetailWindow(pszMintaDecl()) { ... own rules ... }
//     };
#include "core/templates/TFormSablon03.h"
#include "core/templates/TFormSablon04.h"
#include "core/templates/DetailLink.h"
#include "core/templates/RecordList.h"

#include <memory>
#include <type_traits>

namespace zenka {

struct MasterDetailDecl {
    QString name = {};          // window object name
    QString caption = {};       // window caption
    ListDecl master = {};       // page 1
    ListDecl points = {};       // page 2 (not paged)
    QString linkParam = {};     // the points' query parameter that takes the master's key ("tkod")
    QString linkField = {};     // the points' column that holds the master's key
    int helpTopic = 0;     // the help buttons ask for this topic (0: none)
    // A master row's delete removes its points one by one first (in the
    // delete's transaction, in their list order), with PanelProgress and its
    // bar showing how far it is.
    bool pointsDeleteProgress = false;
};

// What a master/detail window is made of, whichever template it is.
class MasterDetailLists {
public:
    MasterDetailLists(MasterDetailTemplate &window, MasterDetailDecl decl);
    ~MasterDetailLists();
    MasterDetailLists(const MasterDetailLists &) = delete;
    MasterDetailLists &operator=(const MasterDetailLists &) = delete;

    const MasterDetailDecl &decl() const { return decl_; }
    RecordList &master() const { return *master_; }
    RecordList &points() const { return *points_; }
    // The list of the page shown: the points on page 2, else the master.
    RecordList &current() const;
    // After the template's show handler.
    void show(const std::function<void()> &prepare);

private:
    void deletePointsOneByOne(db::Dataset &master);

    MasterDetailTemplate &window_;
    MasterDetailDecl decl_;
    std::unique_ptr<RecordList> master_;
    std::unique_ptr<RecordList> points_;
    std::unique_ptr<DetailLink> link_;
};

template <class Sablon>
class MasterDetailWindow : public Sablon {
    static_assert(std::is_base_of_v<MasterDetailTemplate, Sablon>, "MasterDetailWindow needs a master/detail template");

public:
    explicit MasterDetailWindow(MasterDetailDecl decl, QWidget *parent = nullptr)
        : Sablon(parent), lists_(*this, std::move(decl))
    {
    }

    const MasterDetailDecl &decl() const { return lists_.decl(); }
    RecordList &master() const { return lists_.master(); }
    RecordList &points() const { return lists_.points(); }

    void FormShow() override
    {
        Sablon::FormShow();
        lists_.show([this] { this->prepareQueries(); });
    }

private:
    MasterDetailLists lists_;
};

} // namespace zenka
