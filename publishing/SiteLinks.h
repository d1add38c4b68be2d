#pragma once
// The links between the pages of a publishing run: each page written is
// read for the links to pages of the site ("1000014.html", "../DE/12.html",
// with or without a "#part" or "?query"), so that the run can say which of
// its pages link to a page it did not publish (an item deleted since the
// page's text was written, a page that could not be made). Links to other
// sites, to other kinds of files and to the site's own folders are not
// looked at.
#include <map>
#include <set>
#include <string>
#include <vector>

class TSiteLinks {
public:
    // Page is the file's path below the site folder ("EN/12.html").
    void AddPage(const std::string& page, const std::string& html);
    // Another name the page is written under ("EN/12.html" beside
    // "EN/index.html", an alternative file name): a link to it leads to the page.
    void AddName(const std::string& name, const std::string& page);
    // The pages that link to a page of the site not among Written, each with
    // the paths of those pages, in the order of the pages' names.
    std::vector<std::pair<std::string, std::vector<std::string>>> Dead(const std::set<std::string>& written) const;

    // The pages added that no chain of links leads to from any of the Starts
    // (the pages themselves are reached), in the order of their names; none
    // when no start is among the pages.
    std::vector<std::string> Unreached(const std::vector<std::string>& starts) const;

    // The path below the site folder a link of the page leads to, when it is
    // a link to a page of the site; empty otherwise.
    static std::string Target(const std::string& page, const std::string& link);

private:
    std::map<std::string, std::set<std::string>> links_;
    // Other name -> the page.
    std::map<std::string, std::string> names_;
};
