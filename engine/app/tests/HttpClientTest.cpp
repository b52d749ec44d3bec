#include "engine/app/HttpClient.h"

#include "FakeHttpServer.h"

#include <gtest/gtest.h>

namespace linqora::engine_app
{
using testing::FakeHttpServer;

namespace
{
TEST(HttpClient, ReturnsTheBodyOrNothing)
{
    FakeHttpServer server([](const std::string& target) {
        if (target == "/list")
            return FakeHttpServer::Response{200, "{\"products\":[]}"};
        if (target == "/redirect")
            return FakeHttpServer::Response{302, "", "/list"};
        return FakeHttpServer::Response{404, ""};
    });
    HttpClient client;

    EXPECT_EQ(client.get(server.url("/list")), "{\"products\":[]}");
    EXPECT_EQ(client.get(server.url("/missing")), "");
    EXPECT_EQ(client.get("http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort())
                         + "/list"),
              "");

    // A redirect may lead to HTTPS only: this one, to plain HTTP, is not followed.
    EXPECT_EQ(client.get(server.url("/redirect")), "");
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/list", "/missing", "/redirect"}));
}
} // namespace
} // namespace linqora::engine_app
