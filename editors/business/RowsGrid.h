#pragma once
// TRowsGrid: a read-only grid whose rows each stand for one entry (its id
// kept with every cell), with "New...", "Edit..." and "Delete" beside it.
// Edit and Delete act on the chosen row and are enabled only while a row is
// chosen; a double click on a row is Edit. Filled again, the grid keeps the
// chosen entry chosen. What the buttons do is the owner's: OnNew, and
// OnEdit and OnDelete with the chosen entry's id (never 0).
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTableWidget;
class QVBoxLayout;

// The buttons beside a list: one under another, at the top.
QVBoxLayout* NewButtonColumn(const std::vector<QPushButton*>& buttons);

class TRowsGrid : public QWidget {
public:
    // The object names of the grid and of its three buttons.
    struct TNames {
        QString Grid;
        QString New;
        QString Edit;
        QString Delete;
    };
    struct TRow {
        int Id = 0;
        std::vector<std::string> Cells;
    };

    TRowsGrid(QWidget& parent, const TNames& names, const QStringList& columns);

    QTableWidget& Table() const { return *grid_; }
    // The cells from this column on are numbers, aligned to the right.
    void AlignNumbersFrom(int column) { numbersFrom_ = column; }
    void Fill(const std::vector<TRow>& rows);
    // The chosen entry's id; 0 when no row is chosen.
    int Selected() const;
    void Select(int id);

    std::function<void()> OnNew;
    std::function<void(int id)> OnEdit;
    std::function<void(int id)> OnDelete;

private:
    void UpdateButtons();
    void ForChosen(const std::function<void(int)>& action);

    QTableWidget* grid_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnEdit_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
    int numbersFrom_ = -1;
};
