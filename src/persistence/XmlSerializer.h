#pragma once
// The XML form of the saved records, in the layout the saved-game file has always had:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <LevelData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
//   xmlns:xsd="http://www.w3.org/2001/XMLSchema">
//     <lines>
//       <ArrayOfItemSaveData>
//         <ItemSaveData>
//           <item>Block</item>
//           <positionInLine>0</positionInLine>
//           <point>7</point>
//         </ItemSaveData>
//       </ArrayOfItemSaveData>
//     </lines>
//     <userPoint>12</userPoint>
//     <amountBalls>3</amountBalls>
//     <numberOfBalls>14</numberOfBalls>
//   </LevelData>
//
// <numberOfBalls>, the launcher's ball count, came later than the rest: files written before it end
// at <amountBalls>, and readers that predate it skip it as an element of another name.
//
// Written as UTF-8 without a byte-order mark, "\n" line ends, two spaces per level. Read leniently,
// as any writer of that layout may have made it: with or without a byte-order mark, any line ends and
// indentation, elements of other names skipped, missing elements left at their defaults.

#include <cstddef>
#include <string>
#include <string_view>

#include "persistence/LevelData.h"

namespace volley {

class XmlSerializer {
public:
    /// The whole file text of `record`. Throws SaveFileError for an item kind that has no name.
    static std::string Serialize(const LevelData& record);

    /// Reads one LevelData from `text` into `record` (which keeps its values only for elements that
    /// are missing). Throws SaveFileError, leaving `record` untouched, for text larger than kMaxBytes,
    /// XML that is not well formed or nested deeper than kMaxDepth, a root other than <LevelData>, an
    /// unknown PoolID name, or a number that is not a 32-bit integer.
    static void Deserialize(std::string_view text, LevelData& record);

    /// The largest saved-game text that is read: a full field takes about 10 KB.
    static constexpr std::size_t kMaxBytes = 1024u * 1024u;
    /// The deepest element nesting that is read: the layout needs 5 levels.
    static constexpr int kMaxDepth = 32;
};

}  // namespace volley
