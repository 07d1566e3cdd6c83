/*
 * Defines the four totals the header declares; each starts as a default db::Currency.
 */
#include "reports/ValoresTesouraria.h"

db::Currency TotalPago;
db::Currency TotalAPagar;
db::Currency TotalRecebido;
db::Currency TotalAReceber;
