/*
 * Rows become records by column position, so the order of columns in each table must match the
 * struct's fields.
 */
#include "server/store/catalogue.h"

namespace vx::backend {

std::vector<Sponsor> Catalogue::sponsors() { return db.all<Sponsor>("SELECT * FROM sponsors ORDER BY id"); }

std::vector<Event> Catalogue::events() { return db.all<Event>("SELECT * FROM events ORDER BY id"); }

std::optional<Event> Catalogue::event(RowId id) { return db.first<Event>("SELECT * FROM events WHERE id = ?", id); }

}  // namespace vx::backend
