#pragma once
// plenquor-batch merge-manifests: the manifests of the shards of one list
// joined into the manifest one run would have written.
#include <iosfwd>
#include <string_view>

namespace plenquor {

// The subcommand's name, the first argument that asks for it.
inline constexpr std::string_view kMergeManifestsCommand = "merge-manifests";

// "merge-manifests [-o FILE] MANIFEST...": reads every manifest (as
// --manifest writes them), and writes their rows in list order, under one
// header, to FILE (whole or not at all) or standard output. An item found
// in two manifests, or a file that is no such manifest, is a usage error
// (exit 2) and nothing is written.
int RunMergeManifests(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace plenquor
