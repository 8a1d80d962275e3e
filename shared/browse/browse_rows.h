#pragma once
// A child list whose rows are a list window's page over another file: the list's columns,
// its buttons (insert, change, delete) with their texts, keys and popup menu, paging and
// scrolling, all done by the browse logic of its declaration. The declaration is made as
// the form's window opens, so that it may depend on the form (its request, its record).
#include <functional>
#include <memory>

#include "shared/browse/browse_logic.h"
#include "shared/browse/child_list.h"

namespace sh::browse {

class BrowseRows : public ChildRows {
public:
    explicit BrowseRows(std::function<BrowseDecl(FormLogic&)> make);

    // The list; null before the form's window opened.
    BrowseLogic* browse() { return logic_.get(); }

    void opened(FormLogic& form) override;
    void follow(const rt::Record&, bool reread) override;
    std::vector<std::vector<std::string>> cells() const override;
    int current() const override;
    void choose(int row) override;
    void typed(const std::string& text) override;
    bool buttonVisible(int button) const override;
    bool buttonEnabled(int button) const override;
    void press(int button, FormLogic&) override;
    std::string popupText() const override;
    void popupChosen(int item, FormLogic&) override;
    bool pages() const override { return true; }
    void pageSize(int rows) override;
    void scroll(Scroll s) override;

private:
    std::function<BrowseDecl(FormLogic&)> make_;
    std::unique_ptr<BrowseLogic> logic_;
    int pageSize_ = 5;
};

// The ChildList of such rows: headings from the list's columns, buttons from its labels.
ChildList browseChild(std::string title, const BrowseDecl& shape, std::function<BrowseDecl(FormLogic&)> make);

}  // namespace sh::browse
