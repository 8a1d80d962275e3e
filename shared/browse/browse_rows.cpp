/*
 * Adapts a BrowseLogic to the ChildRows interface of a child list. The logic is built in opened()
 * from make_, so the declaration can depend on the form; until then each call does nothing or
 * returns a default (no cells, row 0, buttons shown but disabled). browseChild builds the
 * ChildList that describes these rows and makes a fresh BrowseRows for each window that shows it.
 */
#include "shared/browse/browse_rows.h"

#include <algorithm>

#include "records/globals.h"
#include "shared/browse/field_text.h"

namespace sh::browse {

// make_ is kept and called only when the form's window opens.
BrowseRows::BrowseRows(std::function<BrowseDecl(FormLogic&)> make) : make_(std::move(make)) {}

void BrowseRows::opened(FormLogic& form) {
    // The list's own request is 0: it browses and edits the rows under the form's record.
    GlobalRequest = 0;
    // The declaration is made from the form now; calling opened again replaces the earlier logic.
    logic_ = std::make_unique<BrowseLogic>(std::make_unique<const BrowseDecl>(make_(form)));
    logic_->open();
    // The page size stored so far (5, or what pageSize() set) is given before windowOpened, so the
    // first page is read at that size.
    logic_->setPageSize(pageSize_);
    logic_->windowOpened();
}

void BrowseRows::follow(const rt::Record&, bool reread) {
    // Only a reread makes the logic read again; a change of parent alone does nothing here.
    if (logic_ && reread) logic_->gotFocus();
}

std::vector<std::vector<std::string>> BrowseRows::cells() const {
    std::vector<std::vector<std::string>> out;
    if (logic_)
        for (const Row& r : logic_->rows()) out.push_back(r.cells);
    return out;
}

int BrowseRows::current() const { return logic_ ? logic_->current() : 0; }

void BrowseRows::choose(int row) {
    if (logic_) logic_->rowChosen(row);
}

void BrowseRows::typed(const std::string& text) {
    if (logic_) logic_->key(ListKey::Character, text);
}

bool BrowseRows::buttonVisible(int button) const { return !logic_ || logic_->visible(Button(button)); }

bool BrowseRows::buttonEnabled(int button) const { return logic_ && logic_->enabled(Button(button)); }

void BrowseRows::press(int button, FormLogic&) {
    if (logic_) logic_->press(Button(button));
}

std::string BrowseRows::popupText() const { return logic_ ? logic_->popupText() : std::string(); }

void BrowseRows::popupChosen(int item, FormLogic&) {
    if (logic_) logic_->popupChosen(item);
}

void BrowseRows::pageSize(int rows) {
    // Zero or negative sizes become 1, so pageSize(0) keeps a one-row page.
    pageSize_ = rows > 0 ? rows : 1;
    if (logic_) logic_->resized(pageSize_);
}

void BrowseRows::scroll(Scroll s) {
    if (logic_) logic_->scroll(s);
}

ChildList browseChild(std::string title, const BrowseDecl& shape, std::function<BrowseDecl(FormLogic&)> make) {
    ChildList list;
    list.title = std::move(title);
    for (const Column& c : shape.columns) {
        list.headers.push_back(c.header);
        // In characters: the declared width (in dialog units), else the picture's, else a line's worth.
        int chars = c.width > 0 ? c.width / 4 : entryWidth(c.picture);
        if (isTextPicture(c.picture)) chars = std::min(chars, kOpeningTextChars);
        // For example, 3 characters under the heading "Amount" widen to 6; 0 characters fall back
        // to kOpeningTextChars.
        list.widths.push_back(chars > 0 ? std::max(chars, int(c.header.size())) : kOpeningTextChars);
    }
    list.buttons = {shape.labels.insert, shape.labels.change, shape.labels.erase};
    // The lambda holds its own copy of make, and each call yields a separate BrowseRows.
    list.rows = [make] { return std::make_unique<BrowseRows>(make); };
    return list;
}

}  // namespace sh::browse
