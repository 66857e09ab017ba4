#pragma once
#include <string>
#include <vector>

namespace tv {

class Random;

/// The chances of the wheel's sectors and the draw that follows them exactly. Each
/// sector has a whole-number weight (a missing or non-positive one counts as 1, so an
/// empty list means equal chances); a sector's chance is its weight over the total.
/// The draw is one uniform integer below the total, so with equal weights it is the
/// plain uniform choice of a sector.
class WheelOdds {
public:
    static std::vector<double> Chances(const std::vector<int>& weights, int sectors);
    /// A sector index in 0 .. sectors - 1; 0 when there are no sectors.
    static int Draw(Random& random, const std::vector<int>& weights, int sectors);
    /// "10%", "12.5%", "0.25%": the chance as a percentage, with as few decimals as show it
    /// (at most two).
    static std::string Percent(double chance);

private:
    static int WeightOf(const std::vector<int>& weights, int sector);
};

}  // namespace tv
