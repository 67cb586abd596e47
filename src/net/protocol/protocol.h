#pragma once

// Every message of the protocol, in `namespace protocol`. The accessors are the fields' names in lower case:
// `request.mutable_requestlogin()->set_logintype(protocol::LOGIN_BY_GUEST)`. An enumeration field that was never set
// reads as its default or, lacking one, as the first value listed, which need not be 0: ask `has_…()` where it matters.

#include "net/protocol/catalogue.h"
#include "net/protocol/protobuf_serilizer.h"
#include "net/protocol/reply.pb.h"
