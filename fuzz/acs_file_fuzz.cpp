// Any bytes as an ACS file, read by the reader the program and the command line use; what it
// accepts is saved and loaded back unchanged.
#include "AcsFuzzFiles.h"

#include <cstring>

namespace {

const std::string& SaveFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/acs-fuzz-XXXXXX");
        Require(mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const AcsReadResult read = ReadAndCompare(bytes);
    if (!read.ok()) {
        return 0;
    }
    const std::string path = SaveFolder() + "/round.acs";
    Require(!WriteAcsFile(path, read.records).has_value());
    const AcsReadResult again = ReadAcsFile(path);
    Require(again.ok() && again.records == read.records);
    const std::vector<std::uint8_t> saved = SerializeAcs(again.records);
    Require(saved.size() <= size && std::memcmp(saved.data(), data, saved.size()) == 0);
    return 0;
}
