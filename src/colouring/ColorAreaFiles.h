#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

/// The two files a colouring view keeps in the data folder, beside the picture's state:
///
///   "/CA_<view>.xml", which areas are painted:
///     <ColorAreas><CAList><ColorArea index="0" colorIndex="3" manColored="1"/>...</CAList></ColorAreas>
///     one element per area in the view's order (its position, its colour, "1" or "0");
///   "/ColorizeOrder_<view>.xml", in which order they were painted:
///     <IDsOrder><id>7</id><id>2</id>...</IDsOrder>
///
/// both with the declaration version "1.0", encoding "UTF-8".
struct ColorAreaFiles {
    struct Area {
        int colorInd = 0;
        bool manuallyColored = false;
    };
    enum class Read { Missing, Read, Malformed, Unreadable };

    static std::filesystem::path AreaFile(const std::filesystem::path& folder, std::string_view view);
    static std::filesystem::path OrderFile(const std::filesystem::path& folder, std::string_view view);

    static std::string AreaXml(const std::vector<Area>& areas);
    static std::string OrderXml(const std::vector<int>& ids);

    /// Marks painted every area the text names painted with the area's own colour; the
    /// attributes are read by position. Entries past the list, with another colour (the
    /// picture changed since) or not numbers are skipped; nothing is ever unmarked.
    static bool ApplyAreaXml(std::string_view text, std::vector<Area>& areas);
    /// Appends the ids in their order; an id that is not a number is skipped.
    static bool ApplyOrderXml(std::string_view text, std::vector<int>& ids);

    /// The files themselves, through the state file rules: a file that is not XML is set
    /// aside as malformed; one that cannot be read is left alone (Unreadable: do not save
    /// over it).
    static Read LoadAreaFile(const std::filesystem::path& file, std::vector<Area>& areas);
    static Read LoadOrderFile(const std::filesystem::path& file, std::vector<int>& ids);
};

}  // namespace tv
