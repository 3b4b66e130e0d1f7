/*
 * Checks the JSON writer at two levels: the append functions that turn one string or number into
 * text, and the Json value tree, whose dump is compared whole. The first two tests are tables of
 * input and exact output, so a change in format fails the row it touches.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "session/Json.h"

namespace session {
namespace {

std::string jsonQuoted(std::string_view s) {
  std::string out;
  appendJsonString(out, s);
  return out;
}

TEST(JsonEscaping, StringsStayValidJson) {
  struct Case {
    std::string in, out;
  };
  // Malformed UTF-8 costs one replacement character per offending byte: the cut-off pair gives
  // two, the encoded surrogate three. Valid multi-byte text passes through unescaped.
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
      {"\b\f", R"("\b\f")"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x91",
       "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x91\""},
      {"bad \xFF byte", R"("bad \ufffd byte")"},
      {"cut \xE2\x82", R"("cut \ufffd\ufffd")"},
      {"overlong \xC0\xAF", R"("overlong \ufffd\ufffd")"},
      {"surrogate \xED\xA0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonQuoted(c.in), c.out) << c.in;
}

TEST(JsonEscaping, Numbers) {
  struct Case {
    double in;
    const char* out;
  };
  // 0.1f widened to double is about 0.100000001, yet must print as 0.1. JSON has no NaN or
  // infinity, hence null.
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {3, "3"},
      {-12, "-12"},
      {0.5, "0.5"},
      {double(1.0f / 60.0f), "0.01666667"},
      {double(0.1f), "0.1"},
      {1e20, "1e+20"},
      {NAN, "null"},
      {INFINITY, "null"},
      {-INFINITY, "null"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendJsonNumber(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(Json, ObjectsKeepOrderAndReplaceKeys) {
  Json o = Json::object();
  o.set("b", Json::number(1));
  o.set("a", Json::string("x\"y"));
  Json list = Json::array();
  list.push(Json::boolean(true));
  list.push(Json());
  o.set("list", std::move(list));
  // Setting b again replaces its value in place, so b stays first.
  o.set("b", Json::number(2));
  EXPECT_EQ(o.dump(), R"({"b":2,"a":"x\"y","list":[true,null]})");
  ASSERT_NE(o.find("a"), nullptr);
  EXPECT_EQ(o.find("missing"), nullptr);
}

}  // namespace
}  // namespace session
