// Which server addresses a password may be sent to: https anywhere, plain http only to this machine,
// and nothing that only looks like either.
#include <gtest/gtest.h>

#include "engine/net/url.h"

namespace engine::net {
namespace {

TEST(UrlTest, PasswordsTravelOnlyEncryptedOrToThisMachine) {
  struct Case {
    const char* address;
    bool parses;
    bool safe;
  };
  const Case cases[] = {
      {"https://cloud.example.org/remote.php/dav/files/ann/", true, true},
      {"HTTPS://Cloud.Example.org:8443", true, true},
      {"http://cloud.example.org/dav/", true, false},
      {"http://127.0.0.1:8080/", true, true},
      {"http://127.12.0.9/", true, true},
      {"http://localhost/", true, true},
      {"http://[::1]:9000/dav", true, true},
      {"http://127.example.org/", true, false},  // a name that starts like a loopback address
      {"http://127.0.0.1.example.org/", true, false},
      {"ftp://127.0.0.1/", false, false},
      {"https://ann:secret@cloud.example.org/", false, false},
      {"https://cloud.example.org:99999/", false, false},
      {"https://cloud.example.org/a b", false, false},
      {"https:///dav", false, false},
      {"cloud.example.org", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::string error;
    std::optional<Url> url = ParseUrl(c.address, &error);
    ASSERT_EQ(url.has_value(), c.parses) << error;
    if (!url) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(IsSafeForCredentials(*url), c.safe);
  }
}

}  // namespace
}  // namespace engine::net
