#pragma once

// Roads through the app that several tests take, as driver scripts.

/// A new user's first plan: past its questionnaire and analysis, buying the offered membership in the sandbox, up to
/// the first task's detail screen with the new member's greeting over it.
inline constexpr const char* kFirstTaskAsMember = R"(
    tap trainBtn
    tap btnSkip
    tap "确定"
    tap btnAnalyse
    tap btnOk
    tap toggleAgree
    tap btnBuy
    tap btnPay
    tap PhoneSheet/btnConfirm
    see GameDetailNode
    tap MemberOpenSuccNode/btnClose)";
