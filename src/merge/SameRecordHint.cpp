#include "SameRecordHint.h"

#include "DocumentOps.h"
#include "FieldTag.h"

namespace {

bool hasRecordAction(const TContainer &container)
{
    for (const TItem &item : container.items) {
        if (item.isTable()) {
            for (const auto &row : item.table->rows) {
                for (const auto &cell : row) {
                    if (cell && hasRecordAction(cell->content))
                        return true;
                }
            }
            continue;
        }
        if (item.tag.isEmpty())
            continue;
        const TFieldTag tag(item.tag);
        if (tag.valid() && (tag.action() == raReadBefore || tag.action() == raReadAfter))
            return true;
    }
    return false;
}

struct TFieldPlace
{
    TContainer *container = nullptr;
    int index = -1;
};

// The last data field in reading order, in tables inside the container too.
TFieldPlace lastDataField(TContainer &container)
{
    for (int i = container.count() - 1; i >= 0; --i) {
        TItem &item = container.items[size_t(i)];
        if (item.isTable()) {
            auto &rows = item.table->rows;
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                for (auto cell = row->rbegin(); cell != row->rend(); ++cell) {
                    if (!*cell)
                        continue;
                    const TFieldPlace place = lastDataField((*cell)->content);
                    if (place.container)
                        return place;
                }
            }
            continue;
        }
        if (item.tag.isEmpty())
            continue;
        const TFieldTag tag(item.tag);
        if (tag.valid() && tag.kind() == tkDataField)
            return {&container, i};
    }
    return {};
}

TCell *firstLabel(TDocument &templ)
{
    const int grid = findLabelGrid(templ.body);
    if (grid < 0)
        return nullptr;
    return templ.body.items[size_t(grid)].table->cell(0, 0);
}

} // namespace

TSameRecordHint sameRecordHint(const TDocument &templ)
{
    // Looked for on a copy: the search hands out places to change.
    TDocument copy = templ;
    TCell *label = firstLabel(copy);
    if (!label || hasRecordAction(copy.body))
        return {};
    const TFieldPlace field = lastDataField(label->content);
    if (!field.container)
        return {TSameRecordHint::NoFieldInFirstLabel, QString()};
    const TFieldTag tag(field.container->items[size_t(field.index)].tag);
    return {TSameRecordHint::AddReadAfter, TFieldDBTag(tag.data()).columnName()};
}

bool addReadAfterToFirstLabel(TDocument &templ)
{
    TCell *label = firstLabel(templ);
    if (!label)
        return false;
    const TContainer before = label->content;
    const TFieldPlace field = lastDataField(label->content);
    if (!field.container)
        return false;
    std::vector<TItem> &items = field.container->items;
    TFieldTag tag(items[size_t(field.index)].tag);
    tag.setAction(raReadAfter);
    items[size_t(field.index)].tag = tag.text();
    // The lines after the first follow it, each tagged as a continuation; the last one marks
    // where the field ends.
    int last = -1;
    for (int i = field.index + 1; i < int(items.size()) && i < field.index + tag.count(); ++i) {
        const TFieldTag line(items[size_t(i)].tag);
        if (!line.valid() || line.kind() != tkContinuation)
            break;
        last = i;
    }
    if (last >= 0) {
        TFieldTag line(items[size_t(last)].tag);
        line.setAction(raAfterMark);
        items[size_t(last)].tag = line.text();
    }

    TTable &grid = *templ.body.items[size_t(findLabelGrid(templ.body))].table;
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < int(grid.rows[size_t(r)].size()); ++c) {
            TCell *other = grid.cell(r, c);
            if (other && other != label && other->content == before)
                other->content = label->content;
        }
    }
    return true;
}
