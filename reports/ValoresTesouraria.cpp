#include "reports/ValoresTesouraria.h"

int TipoRelatorioContas = 0;
db::Currency TotalPago;
db::Currency TotalAPagar;
db::Currency TotalRecebido;
db::Currency TotalAReceber;
