/*
 * Pins the wire format of the leaderboard messages by comparing their serialized form with
 * protobuf bytes written out by hand, so a changed field number or type in the schema fails here.
 * Each field starts with a tag, its number times eight plus the wire type, followed by the value.
 * The last test reads the service, message and method names from the generated descriptors.
 */
#include <gtest/gtest.h>

#include <string>

#include "leaderboard.grpc.pb.h"
#include "leaderboard.pb.h"

namespace leaderboard {
namespace {

// Appends byte by byte, so values above 0x7F can be listed as plain ints and a zero would not end
// the string.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

struct ScoresRequestCase {
  std::string LeaderboardId;
  int64_t Offset;
  int64_t Limit;
  std::string Expected;
};

TEST(LeaderboardProtocolTest, ScoresRequestsEncodeOnlyTheirNonDefaultFieldsInOrder) {
  const std::string id = "TorvaneLevel";
  const std::string idField = Bytes({0x0A, 12}) + id;
  // Tag 0x10 is field 2 and 0x18 is field 3, both varints. An offset of 70 fits in one byte; 150
  // needs two: its low seven bits, 0x16, with the continuation bit give 0x96, and 150 >> 7 gives
  // 0x01. Zero and empty fields are left out, so the last request is empty.
  const ScoresRequestCase cases[] = {
      {"", 0, 100, Bytes({0x18, 0x64})},
      {id, 0, 100, idField + Bytes({0x18, 0x64})},
      {id, 70, 100, idField + Bytes({0x10, 70, 0x18, 0x64})},
      {id, 150, 100, idField + Bytes({0x10, 0x96, 0x01, 0x18, 0x64})},
      {"", 0, 0, ""},
  };
  for (const ScoresRequestCase& c : cases) {
    GetScoresRequest request;
    request.set_leaderboard_id(c.LeaderboardId);
    request.set_offset(c.Offset);
    request.set_limit(c.Limit);
    EXPECT_EQ(request.SerializeAsString(), c.Expected) << c.LeaderboardId << " " << c.Offset << " " << c.Limit;
  }
}

TEST(LeaderboardProtocolTest, PlayerDetailsRequestsCarryTheirTags) {
  SetPlayerDetailsRequest request;
  request.set_leaderboard_id("L");
  request.set_player_id("P");
  request.set_player_name("N");
  request.set_score(12);
  // A map entry travels as a nested message with the key in field 1 and the value in field 2, here
  // six bytes under tag 0x32. One entry is enough, and it avoids depending on map order.
  request.mutable_metadata()->insert({std::string("k"), std::string("v")});
  EXPECT_EQ(request.SerializeAsString(),
            Bytes({0x0A, 1, 'L', 0x12, 1, 'P', 0x1A, 1, 'N', 0x20, 12, 0x32, 6, 0x0A, 1, 'k', 0x12, 1, 'v'}));

  GetPlayerDetailsRequest details;
  details.set_leaderboard_id("L");
  details.set_player_id("P");
  EXPECT_EQ(details.SerializeAsString(), Bytes({0x0A, 1, 'L', 0x12, 1, 'P'}));
}

TEST(LeaderboardProtocolTest, NegativeRankTakesTenBytesAndReadsBack) {
  PlayerResponse response;
  // A negative value is sign-extended to 64 bits: nine bytes carry 63 of them and the tenth the
  // last one.
  response.set_rank(-1);
  EXPECT_EQ(response.SerializeAsString(), Bytes({0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
  PlayerResponse read;
  ASSERT_TRUE(read.ParseFromString(response.SerializeAsString()));
  EXPECT_EQ(read.rank(), -1);
}

TEST(LeaderboardProtocolTest, MissingFieldsReadAsDefaultsAndUnknownFieldsAreKeptAfterKnownOnes) {
  // player_id "a", then field 9 (varint 5) that this client does not know.
  const std::string wire = Bytes({0x0A, 1, 'a', 0x48, 5});
  PlayerResponse response;
  ASSERT_TRUE(response.ParseFromString(wire));
  EXPECT_EQ(response.player_id(), "a");
  EXPECT_EQ(response.player_name(), "");
  EXPECT_EQ(response.score(), 0);
  EXPECT_EQ(response.rank(), 0);
  // The new score, field 3, is written before the unknown field 9, whose tag is 0x48.
  response.set_score(3);
  EXPECT_EQ(response.SerializeAsString(), Bytes({0x0A, 1, 'a', 0x18, 3, 0x48, 5}));

  GetScoresResponse empty;
  ASSERT_TRUE(empty.ParseFromString(""));
  EXPECT_EQ(empty.scores_size(), 0);
}

TEST(LeaderboardProtocolTest, ServiceAndMethodNamesMatchTheServer) {
  EXPECT_STREQ(Leaderboard::service_full_name(), "leaderboard.Leaderboard");
  const auto* file = GetPlayerDetailsRequest::descriptor()->file();
  // The counts are asserted first, because the indexes below are valid only within them.
  ASSERT_EQ(file->message_type_count(), 5);
  EXPECT_EQ(file->message_type(0)->name(), "GetPlayerDetailsRequest");
  EXPECT_EQ(file->message_type(4)->name(), "GetScoresResponse");
  ASSERT_EQ(file->service_count(), 1);
  const auto* service = file->service(0);
  ASSERT_EQ(service->method_count(), 3);
  // gRPC builds the request path from the service and method names, so a renamed method would no
  // longer reach the server.
  EXPECT_EQ(service->method(0)->name(), "GetPlayerDetails");
  EXPECT_EQ(service->method(1)->name(), "SetPlayerDetails");
  EXPECT_EQ(service->method(2)->name(), "GetScores");
}

}  // namespace
}  // namespace leaderboard
