#include "host/menu.h"

#include <stdexcept>

#include "host/session.h"
#include "storage/database.h"
#include "vanto/globals.h"
#include "vanto/tables/neighbours.h"
#include "vanto/window_manager.h"
#include "windows/dialogs.h"

namespace pravu {
namespace {

struct Item {
  std::string text;
  std::string tip;
  std::string procedure;
  Arguments arguments;
};

struct Section {
  std::string caption;
  std::vector<Item> items;
};

// clang-format off
const Section kSections[] = {
    {"Conceptos", {
        {"&Conceptos de nómina", "Devengados y deducciones, con sus variables, cuentas y centros de costo", "PVU:BRWCPT"},
        {"&Variables por empleado", "Definiciones y valores de las variables de cada empleado", "PVU:BRWVEP"},
        {"Procesos del c&ierre", "Lo que se ejecuta al cerrar un periodo", "PVU:BRWPCI"}}},
    {"Distribución e informes", {
        {"&Distribución de nómina", "Reglas para repartir el costo de la nómina", "PVU:BRWDNOM"},
        {"&Agrupaciones de cuentas", "Grupos de cuentas contables de la compañía", "PRAVU:BRWCUG"},
        {"Clasificación de in&formes", "Orden y rangos de los informes", "PRAVU:WINCLA"}}},
    {"Horarios", {
        {"&Horarios y sus conceptos", "Cada horario con los conceptos que paga", "PVU:BRWHOR_HCP"},
        {"Re&glas por horario", "Conceptos que se pagan por horario y clase de día", "PVU:BRWHCP"},
        {"Lista de h&orarios", "Horas de entrada y de salida", "PVU:BRWHOR"}}},
    {"Catálogos", {
        {"&Turnos", "Grupos de turno", "PVU:BRWTUR"},
        {"Motivos de &retiro", "Causas de terminación del contrato", "PVU:BRWMTR"},
        {"Tipos de coti&zante", "Tipos de cotizante a la seguridad social", "PRAVU:BRWTCOT"}}},
    {"Parámetros", {
        {"&Parámetros del sistema", "Generales, vacaciones, retención y salario integral", "PVU:FRMVSY"},
        {"Códigos de &envío", "El envío que recibe cada clase de novedad", "PVU:ENVIOS"},
        {"Varia&bles del trabajador", "Títulos de las variables genéricas del trabajador", "PVU:FRMDVT"}}},
    {"Depuración", {
        {"Li&quidaciones periódicas", "Activa o desactiva Lqd:Debug en los conceptos", "PRAVU:WINCPTDEBUG", {"Lqd:Debug"}},
        {"&Liquidaciones definitivas", "Activa o desactiva ldf:Debug en los conceptos", "PRAVU:WINCPTDEBUG", {"ldf:Debug"}},
        {"Co&nsolidaciones", "Activa o desactiva Pmc:Debug en los conceptos", "PRAVU:WINCPTDEBUG", {"Pmc:Debug"}}}},
};
// clang-format on

std::string NameOf(const Item& item) {
  return "?" + item.procedure + (item.arguments.empty() ? "" : ":" + item.arguments.front());
}

Controls Groups() {
  Controls groups;
  for (const Section& section : kSections) {
    Controls buttons;
    for (const Item& item : section.items) buttons.push_back(Button(NameOf(item), item.text).Status(item.tip));
    groups.push_back(Group(section.caption, buttons));
  }
  return groups;
}

class Menu : public WindowManager {
 public:
  explicit Menu(const LoadedModule& module) : WindowManager("PRAVU"), module_(module) {
    Layout("PRAVU " + std::string(Version()) + " · Configuración de nómina",  //
           Heading("").Name("?Company"), Grid(3, Groups()),
           Row(Column(Label("Usuario: " + GLO.USUARIO.AsText()).Name("?User"),
                      Label("Base de datos: " + storage::Location()).Name("?Database")),
               CloseButton("?Close", "&Salir")));
    for (const Section& section : kSections) {
      for (const Item& item : section.items) OnAccepted(NameOf(item), [this, &item] { Open(item); });
    }
  }

 private:
  Level Init() override {
    const std::string name = EPR.Find({GLO.CIAUSR.AsText()}) ? " · " + EPR.DESCRIPCION.AsText() : "";
    Find("?Company").text = "Compañía " + GLO.CIAUSR.AsText() + name;
    return Level::Continue;
  }

  void Open(const Item& item) {
    Focus(NameOf(item));
    try {
      if (const auto refusal = Refusal(item.procedure)) throw std::runtime_error(*refusal);
      module_.Call(item.procedure, Request::None, item.arguments);
    } catch (const std::runtime_error& error) {
      Message(error.what(), "PRAVU", Icon::Exclamation);
    }
  }

  const LoadedModule& module_;
};

}  // namespace

void RunMenu(const LoadedModule& module) { Menu(module).Run(); }

}  // namespace pravu
