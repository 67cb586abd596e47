#pragma once

#include "server/core/call.h"
#include "server/core/domain.h"

namespace server {

/// What an account can be found by. The numbers are stored.
enum class Credential { Device = 0, Phone = 1, Wechat = 2, Qq = 3, Apple = 4, Huawei = 5, Oppo = 6 };

/// `kNobody` if no account has it.
UserId OwnerOf(Call& call, Credential kind, const std::string& id);
/// Gives it to the calling user, in place of an earlier one of its kind.
void Bind(Call& call, Credential kind, const std::string& id);
bool HasCredential(Call& call, Credential kind);
/// Whether the account is found only by its devices, and so names no person.
bool IsGuest(Call& call, UserId user);
/// Empty without one.
std::string BoundPhone(Call& call);

bool HasPassword(Call& call);
/// The account whose phone and password these are; refuses the request otherwise, or after too many wrong ones.
UserId PasswordOwner(Call& call, const std::string& phone, const std::string& password);
/// The stretching that `PasswordOwner` would do, done before the writer is waited for, for a try that it will count.
void StretchPasswordAhead(const Domain::Peek& peek, const std::string& phone, const std::string& password);

}  // namespace server
