/*
 * Recolours isolated cells and short row runs of a pattern with neighbouring colours while the
 * added difference from the picture stays within a budget. CellCosts works out beforehand what
 * each cell costs in each palette colour, and Cleaner uses that table to weigh changes and edits
 * the caller's indices in place. A round lists offers from the pattern as it stands, makes the
 * cheapest that do not crowd each other and hands the remaining budget to the next round. Rounds
 * end when one changes nothing, or after 64.
 */
#include "convert/StrayCells.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Each cell's CIEDE2000 difference from every colour index of the palette (unusable ones unset).
class CellCosts {
public:
    CellCosts(const CellLabs& cells, const PerceptualPalette& palette) : costs_(cells.size()) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Lane n holds the difference for palette.indices[n]. It is stored under that colour
            // index, so that Of can be asked with a pattern's value directly. An index the palette
            // does not list keeps 0 and adds nothing to a sum.
            const LaneValues lanes = CieDe2000ToLanes(cells[i], palette.lanes);
            for (int n = 0; n < palette.count; ++n) {
                costs_[i][static_cast<std::size_t>(palette.indices[static_cast<std::size_t>(n)])] =
                    lanes[static_cast<std::size_t>(n)];
            }
        }
    }
    double Of(std::size_t cell, int index) const { return costs_[cell][static_cast<std::size_t>(index)]; }

private:
    std::vector<std::array<float, 16>> costs_;
};

// One change: cells [first, first + count) of a row, or one stray cell, take `color`.
struct Change {
    double priority = 0.0; // the cost for each run saved; lowest first
    // Negative when the new colour is nearer to the cell than the present one; making such a
    // change enlarges the budget.
    double cost = 0.0;
    // A row-major cell index; the cells of a change lie in one row.
    std::size_t first = 0;
    int count = 0;
    std::int16_t color = 0;
};

class Cleaner {
public:
    // The pattern and the costs are held by reference, so both must outlive the cleaner.
    Cleaner(CellIndices& indices, const CellCosts& costs, BoxSize size)
        : indices_(indices), costs_(costs), size_(size) {}

    double Total() const {
        double total = 0.0;
        for (std::size_t i = 0; i < indices_.size(); ++i) {
            total += costs_.Of(i, indices_[i]);
        }
        return total;
    }

    // Every change on offer now: stray cells, and short runs merged left or right.
    std::vector<Change> Offers(int shortestRun) const {
        std::vector<Change> offers;
        for (int y = 0; y < size_.rows; ++y) {
            OfferStrayCells(y, offers);
            if (shortestRun > 1) {
                OfferRunMerges(y, shortestRun, offers);
            }
        }
        return offers;
    }

    // Makes the changes cheapest first while the budget lasts; a change next to one made in this
    // round waits for the next round, when it is weighed again. Returns the budget left.
    double Make(std::vector<Change> offers, double budget) {
        // The stable sort leaves offers of equal priority in the order they were found, top row
        // first, so the same input gives the same pattern.
        std::stable_sort(offers.begin(), offers.end(),
                         [](const Change& a, const Change& b) { return a.priority < b.priority; });
        std::vector<bool> touched(indices_.size(), false);
        for (const Change& change : offers) {
            // An offer that is too dear is skipped rather than ending the round, because the order
            // is by cost for each run saved, not by cost. With a budget of 3, an offer costing 4
            // that saves two runs (priority 2) is passed over, and one costing 2.5 that saves one
            // run can still be made.
            if (change.cost > budget || Touched(change, touched)) {
                continue;
            }
            for (int n = 0; n < change.count; ++n) {
                indices_[change.first + static_cast<std::size_t>(n)] = change.color;
            }
            Touch(change, touched);
            budget -= change.cost;
            ++made_;
        }
        return budget;
    }
    int Made() const { return made_; }

private:
    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.columns) +
               static_cast<std::size_t>(x);
    }
    std::int16_t Color(int x, int y) const { return indices_[At(x, y)]; }

    double CostOf(std::size_t first, int count, std::int16_t color) const {
        // The cost is the change in the summed difference: a cell going from 5.0 to 7.5 adds 2.5.
        double cost = 0.0;
        for (int n = 0; n < count; ++n) {
            const std::size_t i = first + static_cast<std::size_t>(n);
            cost += costs_.Of(i, color) - costs_.Of(i, indices_[i]);
        }
        return cost;
    }

    void Offer(std::size_t first, int count, std::int16_t color, int runsSaved,
               std::vector<Change>& offers) const {
        const double cost = CostOf(first, count, color);
        // A stray cell that takes the colour of the cells above and below saves no run along its
        // row. The divisor is then 1, so its priority is its plain cost.
        offers.push_back({cost / std::max(1, runsSaved), cost, first, count, color});
    }

    void OfferStrayCells(int y, std::vector<Change>& offers) const {
        for (int x = 0; x < size_.columns; ++x) {
            const std::int16_t own = Color(x, y);
            if (own == 0) {
                continue;
            }
            // Cells on the border have fewer neighbours, two in a corner. The searches below stop
            // at count so that the unused zeros are not taken for colours.
            std::array<std::int16_t, 4> around{};
            int count = 0;
            const int dx[] = {-1, 1, 0, 0};
            const int dy[] = {0, 0, -1, 1};
            for (int d = 0; d < 4; ++d) {
                const int nx = x + dx[d];
                const int ny = y + dy[d];
                if (nx >= 0 && ny >= 0 && nx < size_.columns && ny < size_.rows) {
                    around[static_cast<std::size_t>(count++)] = Color(nx, ny);
                }
            }
            if (std::find(around.begin(), around.begin() + count, own) != around.begin() + count) {
                continue; // not stray
            }
            // The colour most neighbours share (at least two of them); among equal shares the cheaper.
            std::int16_t best = 0;
            // Starting at 1 means that a colour needs two neighbours to win. The test for best !=
            // 0 stops a colour with a single neighbour from entering through the tie rule. With
            // neighbours 3, 3, 7, 7, colour 3 is taken first and 7 replaces it only if it costs
            // less.
            int bestShare = 1;
            double bestCost = 0.0;
            for (int n = 0; n < count; ++n) {
                const std::int16_t color = around[static_cast<std::size_t>(n)];
                if (color == 0) {
                    continue;
                }
                const int share = static_cast<int>(std::count(around.begin(), around.begin() + count, color));
                const double cost = CostOf(At(x, y), 1, color);
                if (share > bestShare || (share == bestShare && best != 0 && cost < bestCost)) {
                    best = color;
                    bestShare = share;
                    bestCost = cost;
                }
            }
            if (best != 0) {
                // Matching one side joins the cell to that run and saves one; matching both turns
                // three runs into one and saves two.
                const int saved =
                    (x > 0 && Color(x - 1, y) == best) + (x + 1 < size_.columns && Color(x + 1, y) == best);
                Offer(At(x, y), 1, best, saved, offers);
            }
        }
    }

    void OfferRunMerges(int y, int shortestRun, std::vector<Change>& offers) const {
        for (int x = 0; x < size_.columns;) {
            int end = x + 1;
            while (end < size_.columns && Color(end, y) == Color(x, y)) {
                ++end;
            }
            const int length = end - x;
            // 0 stands both for the box's edge and for a cell without a colour, and neither is
            // merged into.
            const std::int16_t left = x > 0 ? Color(x - 1, y) : 0;
            const std::int16_t right = end < size_.columns ? Color(end, y) : 0;
            if (length < shortestRun && Color(x, y) != 0) {
                // Between two runs of the same colour the merge joins all three, saving two;
                // otherwise it saves one.
                const int saved = 1 + (left != 0 && left == right);
                if (left != 0) {
                    Offer(At(x, y), length, left, saved, offers);
                }
                // With the same colour on both sides the offer on the left already covers this
                // one.
                if (right != 0 && right != left) {
                    Offer(At(x, y), length, right, saved, offers);
                }
            }
            x = end;
        }
    }

    // A change's cells and their four neighbours.
    template <typename Each> void ForNeighbourhood(const Change& change, Each each) const {
        // Visits three rows by count + 2 columns, corners included, clipped to the box. Two cells
        // at x = 5 and 6 away from the border give x = 4..7, 12 cells.
        const int y = static_cast<int>(change.first / static_cast<std::size_t>(size_.columns));
        const int x0 = static_cast<int>(change.first % static_cast<std::size_t>(size_.columns));
        for (int x = x0 - 1; x <= x0 + change.count; ++x) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int ny = y + dy;
                if (x >= 0 && ny >= 0 && x < size_.columns && ny < size_.rows) {
                    each(At(x, ny));
                }
            }
        }
    }
    bool Touched(const Change& change, const std::vector<bool>& touched) const {
        bool any = false;
        // Neighbourhood is tested against neighbourhood, so two changes in one row need at least
        // two cells between them: a change at x = 5 marks 4..6, which blocks one at 7 but not one
        // at 8. The neighbours an offer was weighed with are therefore still the same when it is
        // made.
        ForNeighbourhood(change, [&](std::size_t i) { any = any || touched[i]; });
        return any;
    }
    void Touch(const Change& change, std::vector<bool>& touched) const {
        ForNeighbourhood(change, [&](std::size_t i) { touched[i] = true; });
    }

    CellIndices& indices_;
    const CellCosts& costs_;
    BoxSize size_;
    int made_ = 0;
};

} // namespace

void CleanUpStrayCells(CellIndices& indices, const CellLabs& cells, BoxSize size,
                       const PerceptualPalette& palette, int shortestRun, double cap) {
    if (shortestRun < 1 || palette.count < 2) {
        return;
    }
    const CellCosts costs(cells, palette);
    Cleaner cleaner(indices, costs, size);
    // The budget is set once, from the pattern as it came in, and shared by all rounds: a total of
    // 1000 with a cap of 0.03 allows a rise of 30.
    double budget = cap * cleaner.Total();
    for (int round = 0; round < 64; ++round) {
        const int before = cleaner.Made();
        budget = cleaner.Make(cleaner.Offers(shortestRun), budget);
        // With nothing changed, the next round would weigh the same offers against the same
        // budget.
        if (cleaner.Made() == before) {
            break;
        }
    }
}
