// Invoices for paid orders. The server is a sandbox: what it issues is marked as no real tax document.
#include <algorithm>

#include "net/protocol/invoice_fields.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr char kSandboxMark[] = "【测试环境单据，不是真实发票】";
constexpr int kMostOrders = 100;

// The remainder is padded to two digits, so 1205 gives "12.05" and 1200 gives "12.00".
std::string PriceText(int64_t fen) { return fmt::format("{}.{:02}", fen / 100, fen % 100); }

/// One "@", with a dot somewhere after it, and no empty part around either.
bool IsMailAddress(const std::string& address) {
  const size_t at = address.find('@');
  if (at == std::string::npos || at == 0 || address.find('@', at + 1) != std::string::npos) return false;
  const size_t dot = address.find('.', at + 1);
  return dot != std::string::npos && dot > at + 1 && address.back() != '.' && address.find("..") == std::string::npos;
}

/// The form's limits, in characters.
void RequireText(const std::string& text, size_t longest, bool isRequired = true) {
  // An optional text may be empty but is still held to its limit.
  Require((!isRequired || !text.empty()) && InvoiceFields::Characters(text) <= longest);
}

// Lists what the user may still ask an invoice for. Orders that cost nothing are left out, and an
// order drops off the list once WriteInvoice has recorded it in invoicedOrders.
RequestInvoiceContent_S2C Invoiceable(Call& call, const RequestInvoiceContent_C2S&) {
  RequestInvoiceContent_S2C reply;
  for (const Row& row :
       call.db.Rows("SELECT * FROM orders WHERE user = ? AND state = 'paid' AND price > 0 AND id NOT IN "
                    "(SELECT orderId FROM invoicedOrders) ORDER BY placedAt DESC, number DESC",
                    call.user)) {
    InvoiceContentInfo& order = *reply.add_invoicecontentinfo();
    order.set_outtradeno(row.Text("id"));
    order.set_ordername(row.Text("item"));
    order.set_totalmoney(PriceText(row.Long("price")));
    order.set_createtime(row.Long("placedAt"));
  }
  return reply;
}

/// Every order named must be the caller's, paid, and not invoiced yet; otherwise nothing is invoiced.
void WriteInvoice(Call& call, const RequestWriteInvoice_C2S& request) {
  // The upper bound also limits the work of one request, as each order costs two lookups and an
  // insert below.
  Require(request.outtradeno_size() > 0 && request.outtradeno_size() <= kMostOrders);
  const InvoiceBaseInfo& base = request.invoicebaseinfo();
  using namespace InvoiceFields;
  RequireText(base.address(), kMailAddress);
  RequireText(base.name(), kName);
  RequireText(base.enote(), kNote, false);
  // Here kPhone is an exact length in bytes, while for the firm's phone below it is a maximum in
  // characters.
  Require(base.phone().size() == kPhone && IsMailAddress(base.email()) && Characters(base.email()) <= kEmail);
  const InvoiceFirmData& firm = request.invoicefirmdata();
  const bool isFirm = request.invoicerequest() == FIRM;
  RequireText(firm.firmaddress(), kFirmAddress, false);
  RequireText(firm.firmphone(), kPhone, false);
  RequireText(firm.bankname(), kBankName, false);
  RequireText(firm.bankaccount(), kBankAccount, false);
  RequireText(firm.parameter(), kRemark, false);
  // The kind of invoice decides what must be filled in: a firm's name and tax number, or else a
  // person's name. The fields of the other kind may stay empty.
  RequireText(firm.firmname(), kName, isFirm);
  RequireText(firm.firmtfn(), kTaxNumber, isFirm);
  RequireText(firm.personname(), kName, !isFirm);

  int64_t total = 0;
  std::string names;
  const std::vector<std::string> orders(request.outtradeno().begin(), request.outtradeno().end());
  // A sorted copy puts equal ids side by side for the duplicate check, while the order names below
  // keep the sequence of the request.
  std::vector<std::string> sorted = orders;
  std::ranges::sort(sorted);
  // The loop below would not notice a repeated id, because nothing is in invoicedOrders until the
  // loop is over, and the order's price would be added to the total twice.
  Require(std::ranges::adjacent_find(sorted) == sorted.end());
  // All orders are checked before the first insert, and the total comes from the stored prices,
  // not from the request.
  for (const std::string& id : orders) {
    const auto order =
        call.db.First("SELECT * FROM orders WHERE id = ? AND user = ? AND state = 'paid'", id, call.user);
    Require(order && !call.db.Exists("SELECT 1 FROM invoicedOrders WHERE orderId = ?", id), ERROR_INVOICE_NULL);
    total += order->Long("price");
    // Each name is followed by a comma, the last one too: items A and B are stored as "A,B,".
    names += order->Text("item") + ",";
  }
  // The insert returns the new id itself, which the rows of invoicedOrders need to point at their
  // invoice.
  const int64_t invoice =
      call.db
          .First(
              "INSERT INTO invoices (user, kind, totalMoney, createdAt, firm, base, orderNames, isEachOpen) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
              call.user, request.invoicerequest(), total, call.now, firm, base, names, request.iseachopen())
          ->Long("id");
  // With orderId as the primary key, the table holds an order at most once, so it can belong to
  // only one invoice.
  for (const std::string& id : orders) call.db.Run("INSERT INTO invoicedOrders VALUES (?, ?)", id, invoice);
}

RequestInvoiceInfo_S2C ListInvoices(Call& call, const RequestInvoiceInfo_C2S&) {
  RequestInvoiceInfo_S2C reply;
  for (const Row& row :
       call.db.Rows("SELECT * FROM invoices WHERE user = ? ORDER BY createdAt DESC, id DESC", call.user)) {
    InvoiceInfo& invoice = *reply.add_invoiceinfo();
    invoice.set_totalmoney(PriceText(row.Long("totalMoney")));
    invoice.set_createtime(row.Long("createdAt"));
    invoice.set_invoicerequest(static_cast<InvoiceRequestEnum>(row.Int("kind")));
    *invoice.mutable_invoicefirmdata() = row.Message<InvoiceFirmData>("firm");
    InvoiceFirmData& firm = *invoice.mutable_invoicefirmdata();
    // The mark is put in front when the invoice is read and is not stored, so the saved remark
    // stays as the user wrote it and the mark does not pile up.
    firm.set_parameter(kSandboxMark + firm.parameter());
    *invoice.mutable_invoicebaseinfo() = row.Message<InvoiceBaseInfo>("base");
    invoice.set_ordername(row.Text("orderNames"));
    invoice.set_iseachopen(row.Flag("isEachOpen"));
  }
  return reply;
}

const DomainEntry kInvoices("invoices", [](Domain& domain) {
  // The two tables are separate because one invoice can cover several orders. An order counts as
  // invoiced only while its invoicedOrders row exists, and that row is declared to go when either
  // the order or the invoice is deleted.
  domain.Migrate(1, R"(
    CREATE TABLE invoices (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      kind INTEGER NOT NULL,
      totalMoney INTEGER NOT NULL,
      createdAt INTEGER NOT NULL,
      firm BLOB NOT NULL,
      base BLOB NOT NULL,
      orderNames TEXT NOT NULL,
      isEachOpen INTEGER NOT NULL);
    CREATE TABLE invoicedOrders (
      orderId TEXT PRIMARY KEY REFERENCES orders (id) ON DELETE CASCADE,
      invoice INTEGER NOT NULL REFERENCES invoices ON DELETE CASCADE))");
  domain.Handle(Invoiceable);
  domain.Handle(WriteInvoice);
  domain.Handle(ListInvoices);
});

}  // namespace
}  // namespace server
