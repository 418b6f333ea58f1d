#pragma once
// The head office of a partner (its site with the lowest key), written from
// the partner's row inside the partner's save: the partner register and the
// employer import both call it.
namespace zenka {

namespace db {
class Dataset;
}

// Appends the head office after the insert of a partner (`partnerInserted`)
// or when the partner has no site yet, else updates it: name, postcode,
// town, address, phone and fax from the partner row, with the audit stamps.
void writeHeadOffice(db::Dataset &partner, bool partnerInserted);

} // namespace zenka
