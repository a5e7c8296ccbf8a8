// Any bytes as an ACS file: the reader must accept exactly the files it can give back byte for
// byte, and what it accepts must be safe to show in the collection window.
#include "AcsFuzzFiles.h"
#include "collection/AcsFile.h"
#include "collection/CollectionOperations.h"
#include "collection/CollectionWindowModel.h"
#include "collection/PatternName.h"
#include "collection/PatternPacking.h"
#include "state/Module1.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AcsReadResult result = ParseAcs({data, size});
    const std::optional<std::size_t> count = AcsRecordCount(size);
    if (!result.ok()) {
        Require(result.records.empty());
        return 0;
    }
    Require(count && result.records.size() == *count && *count * kAcsRecordBytes <= size);
    const std::vector<std::uint8_t> again = SerializeAcs(result.records);
    Require(std::memcmp(again.data(), data, again.size()) == 0);

    Module1 module;
    ChooseColorSet(module, ColorSet::VendrickNew);
    ReplaceCollection(module, result.records);
    CollectionWindowModel window;
    for (int s = 0; s <= module.AcsLast; ++s) {
        const PatternRecord& entry = module.AcsEntries[static_cast<std::size_t>(s)];
        Require(ValidateAcsRecord(entry) == AcsFault::None);
        Require(PackPattern(UnpackPattern(entry.Bitmap)) == entry.Bitmap);
        // A name shown in the list and stored again unchanged keeps its bytes.
        Require(StoreName(NameText(entry.Name)) == entry.Name);
        ShowSelectedEntry(module, window, s);
        LoadPatternFromCollection(module, static_cast<std::int16_t>(s));
        Require(module.CurrentPalette == entry.Palette);
    }
    return 0;
}
