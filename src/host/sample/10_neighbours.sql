-- What the neighbouring modules keep for a small coffee roaster, company 01, and its distributor, company 02.

INSERT INTO EPR (CDGCIA, DESCRIPCION) VALUES
  ('01', 'Tostadora La Ceiba S.A.S.'), ('02', 'Distribuciones La Ceiba Ltda.');

-- Administrative structures.

INSERT INTO DTR (INDICE, PROMPT, IND_CIA) VALUES
  ('Area', 'Área', 1), ('Depto', 'Departamento', 1), ('Ccosto', 'Centro de Costo', 1), ('Seccion', 'Sección', 1),
  ('Sucursal', 'Sucursal', 1), ('Proyecto', 'Proyecto', 1), ('Ubicacion', 'Ubicación', 0), ('Grupo', 'Grupo', 0),
  ('SubGrupo', 'Subgrupo', 0), ('Nivel', 'Nivel', 0), ('ClaseEmpleado', 'Clase de Empleado', 0),
  ('Division', 'División', 0), ('Subdivision', 'Subdivisión', 0), ('Producto', 'Producto', 0);

INSERT INTO TRC (COMPANIA, INDICE, INDJERARQUIA)
  SELECT '01', INDICE, CASE WHEN INDICE IN ('Area', 'Depto') THEN '1' ELSE '0' END FROM DTR;
INSERT INTO TRC (COMPANIA, INDICE, INDJERARQUIA) VALUES
  ('02', 'Area', '0'), ('02', 'Depto', '0'), ('02', 'Ccosto', '0'), ('02', 'Sucursal', '0'), ('02', 'Ubicacion', '0');

INSERT INTO DTX (COMPANIA, INDICE, CODIGO, DESCRIPCION) VALUES
  ('01', 'Area', 'ADM', 'Administración'), ('01', 'Area', 'COM', 'Comercial'), ('01', 'Area', 'PRO', 'Producción'),
  ('01', 'Depto', 'CON', 'Contabilidad'), ('01', 'Depto', 'GHU', 'Gestión humana'), ('01', 'Depto', 'VEN', 'Ventas'),
  ('01', 'Depto', 'PLA', 'Planta'), ('01', 'Depto', 'MTO', 'Mantenimiento'),
  ('01', 'Ccosto', '1010', 'Gerencia y contabilidad'), ('01', 'Ccosto', '1020', 'Gestión humana'),
  ('01', 'Ccosto', '2010', 'Ventas nacionales'), ('01', 'Ccosto', '2020', 'Exportaciones'),
  ('01', 'Ccosto', '3010', 'Tostión y molienda'), ('01', 'Ccosto', '3020', 'Empaque'),
  ('01', 'Ccosto', '3030', 'Mantenimiento'),
  ('01', 'Seccion', 'OFI', 'Oficinas'), ('01', 'Seccion', 'TOS', 'Tostión'), ('01', 'Seccion', 'EMP', 'Empaque'),
  ('01', 'Sucursal', 'MZL', 'Manizales'), ('01', 'Sucursal', 'BOG', 'Bogotá'),
  ('01', 'Proyecto', 'OPE', 'Operación corriente'), ('01', 'Proyecto', 'AMP', 'Ampliación de la planta'),
  ('02', 'Area', 'ADM', 'Administración'), ('02', 'Area', 'LOG', 'Logística'),
  ('02', 'Depto', 'BOD', 'Bodega'), ('02', 'Depto', 'REP', 'Reparto'),
  ('02', 'Ccosto', '4010', 'Bodega'), ('02', 'Ccosto', '4020', 'Reparto urbano'),
  ('02', 'Sucursal', 'MED', 'Medellín');

INSERT INTO DTS (INDICE, CODIGO, DESCRIPCION) VALUES
  ('Ubicacion', '05001', 'Medellín'), ('Ubicacion', '11001', 'Bogotá D.C.'), ('Ubicacion', '17001', 'Manizales'),
  ('Grupo', 'ADM', 'Administrativos'), ('Grupo', 'OPE', 'Operativos'),
  ('SubGrupo', 'FIJ', 'Horario fijo'), ('SubGrupo', 'ROT', 'Turnos rotativos'),
  ('Nivel', '1', 'Directivo'), ('Nivel', '2', 'Profesional'), ('Nivel', '3', 'Técnico'), ('Nivel', '4', 'Auxiliar'),
  ('ClaseEmpleado', 'DIR', 'Mano de obra directa'), ('ClaseEmpleado', 'IND', 'Mano de obra indirecta'),
  ('ClaseEmpleado', 'APR', 'Aprendiz'),
  ('Division', 'NAL', 'Mercado nacional'), ('Division', 'EXP', 'Exportación'),
  ('Subdivision', 'HOG', 'Hogar'), ('Subdivision', 'INS', 'Institucional'),
  ('Producto', 'GRA', 'Café en grano'), ('Producto', 'MOL', 'Café molido');

INSERT INTO DTUP (COMPANIA, INDICEPAPA, CODIGOPAPA, INDICE, CODIGO) VALUES
  ('01', 'Area', 'ADM', 'Depto', 'CON'), ('01', 'Area', 'ADM', 'Grupo', 'ADM'),
  ('01', 'Area', 'COM', 'Depto', 'VEN'), ('01', 'Area', 'COM', 'Sucursal', 'BOG'),
  ('01', 'Area', 'PRO', 'Depto', 'PLA'), ('01', 'Area', 'PRO', 'Grupo', 'OPE'),
  ('01', 'Depto', 'CON', 'Ccosto', '1010'), ('01', 'Depto', 'GHU', 'Ccosto', '1020'),
  ('01', 'Depto', 'VEN', 'Ccosto', '2010'), ('01', 'Depto', 'PLA', 'Ccosto', '3010'),
  ('01', 'Depto', 'MTO', 'Ccosto', '3030');

INSERT INTO CCO (CCOSTO, DESCRIPCION) SELECT CODIGO, DESCRIPCION FROM DTX WHERE INDICE = 'Ccosto';

INSERT INTO TMT (COD_MOTIVO, MOTIVO) VALUES
  ('01', 'Traslado'), ('02', 'Ascenso'), ('03', 'Reestructuración'), ('04', 'Corrección de datos');

-- Payrolls and employment.

INSERT INTO TNM (TIPO_NOM, DESCRIPCION) VALUES ('ME', 'Mensual'), ('QU', 'Quincenal');
INSERT INTO CNM (CLASE_NOM, DESCRIPCION) VALUES ('AD', 'Administrativa'), ('AP', 'Aprendices'), ('OP', 'Operativa');
INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION) VALUES
  ('ME', 'AD', 'Mensual administrativa'), ('ME', 'AP', 'Mensual de aprendices'), ('QU', 'OP', 'Quincenal operativa');

INSERT INTO REL (REL_LABORAL, DESCRIPCION) VALUES
  ('50', 'Ley 50'), ('SI', 'Salario integral'), ('AP', 'Aprendiz del SENA'), ('PE', 'Pensionado activo');
INSERT INTO RSI (REL_SINDICAL, DESCRIPCION) VALUES
  ('NO', 'No sindicalizado'), ('PAC', 'Pacto colectivo'), ('SIN', 'Sindicalizado');
INSERT INTO CTB (TP_CONTR, DESCRIPCION) VALUES
  ('I', 'Término indefinido'), ('F', 'Término fijo'), ('O', 'Obra o labor'), ('A', 'Aprendizaje');
INSERT INTO OFI (OFICIO, DESCRIPCION) VALUES
  ('GER', 'Gerente'), ('CON', 'Contador'), ('ANO', 'Analista de nómina'), ('VEN', 'Asesor comercial'),
  ('SUP', 'Supervisor de planta'), ('TOS', 'Tostador'), ('EMP', 'Operario de empaque'), ('MEC', 'Mecánico'),
  ('APR', 'Aprendiz');
INSERT INTO TVA (CLASE_VAC, DESCRIPCION) VALUES
  ('T', 'Disfrutadas en tiempo'), ('D', 'Compensadas en dinero'), ('C', 'Colectivas');
INSERT INTO CCF (CDG_CCF, DESCRIPCION) VALUES
  ('01', 'Caja de Compensación Cafetera'), ('02', 'Caja de Compensación de la Sabana');
INSERT INTO BCU (BANCO, SUCURSAL, DESCRIPCION) VALUES
  ('01', '01', 'Banco del Nevado, Manizales centro'), ('01', '14', 'Banco del Nevado, Bogotá Chapinero'),
  ('02', '03', 'Banco Montañero, Medellín');
INSERT INTO CLD (CLASE_DIA, DESCRIPCION) VALUES
  ('O', 'Ordinario'), ('S', 'Sábado'), ('D', 'Domingo'), ('F', 'Festivo');
INSERT INTO ENV (ENVIO, DESCRIPCION) VALUES
  ('01', 'Novedades del periodo'), ('02', 'Horas extras y turnos'), ('03', 'Vacaciones'),
  ('04', 'Incapacidades y licencias'), ('05', 'Préstamos y ahorros'), ('06', 'Liquidaciones definitivas'),
  ('07', 'Primas y cesantías'), ('08', 'Retroactivos'), ('09', 'Seguridad social');

INSERT INTO EMP (EMPLEADO, APELLIDOS, NOMBRES, DOCTO_IDENT, TIPO_NOM, CLASE_NOM, REL_LABORAL, REL_SINDICAL, TP_CONTR,
                 OFICIO, AREA, DPTO, CCOSTO, NIVEL, F_INGRESO) VALUES
  ('1001', 'Arango Mejía', 'Beatriz Elena', '30284117', 'ME', 'AD', 'SI', 'NO', 'I', 'GER', 'ADM', 'CON', '1010', '1', '2009-02-02'),
  ('1002', 'Giraldo Ríos', 'Hernán', '10267540', 'ME', 'AD', '50', 'NO', 'I', 'CON', 'ADM', 'CON', '1010', '2', '2012-07-16'),
  ('1003', 'Muñoz Patiño', 'Luz Ángela', '24338902', 'ME', 'AD', '50', 'PAC', 'I', 'ANO', 'ADM', 'GHU', '1020', '2', '2016-01-18'),
  ('1004', 'Cárdenas Peña', 'Andrés Felipe', '80153476', 'ME', 'AD', '50', 'NO', 'I', 'VEN', 'COM', 'VEN', '2010', '2', '2018-05-02'),
  ('1005', 'Rojas Beltrán', 'Catalina', '52981364', 'ME', 'AD', '50', 'NO', 'F', 'VEN', 'COM', 'VEN', '2020', '2', '2022-09-01'),
  ('1006', 'Ospina Zuluaga', 'Jairo', '75072815', 'QU', 'OP', '50', 'PAC', 'I', 'SUP', 'PRO', 'PLA', '3010', '3', '2010-10-04'),
  ('1007', 'Quintero López', 'Wilson', '75096231', 'QU', 'OP', '50', 'SIN', 'I', 'TOS', 'PRO', 'PLA', '3010', '3', '2014-03-17'),
  ('1008', 'Valencia Toro', 'José Iván', '1053778420', 'QU', 'OP', '50', 'SIN', 'I', 'TOS', 'PRO', 'PLA', '3010', '3', '2019-08-01'),
  ('1009', 'Castaño Marín', 'Yuliana', '1053812965', 'QU', 'OP', '50', 'SIN', 'F', 'EMP', 'PRO', 'PLA', '3020', '4', '2021-02-15'),
  ('1010', 'Mosquera Díaz', 'Nubia', '30402758', 'QU', 'OP', '50', 'PAC', 'O', 'EMP', 'PRO', 'PLA', '3020', '4', '2023-06-01'),
  ('1011', 'Álvarez Henao', 'Óscar', '16075349', 'QU', 'OP', '50', 'SIN', 'I', 'MEC', 'PRO', 'MTO', '3030', '3', '2015-11-03'),
  ('1012', 'Salazar Gómez', 'Valentina', '1002654187', 'ME', 'AP', 'AP', 'NO', 'A', 'APR', 'ADM', 'GHU', '1020', '4', '2024-01-15');
UPDATE EMP SET F_ANTIGUEDAD = F_INGRESO, GRUPO = 'ADM', SUBGRUPO = 'FIJ', SECCION = 'OFI', CLASE_EMP = 'IND',
  SUC_CIA = 'MZL', UBICACION = '17001', CDG_CCF = '01', DIVISION = 'NAL', SUBDIVISION = 'HOG', PROYECTO = 'OPE',
  PRODUCTO = 'MOL', TURNO = 'AD';
UPDATE EMP SET GRUPO = 'OPE', SUBGRUPO = 'ROT', SECCION = 'TOS', CLASE_EMP = 'DIR', TURNO = 'T1' WHERE AREA = 'PRO';
UPDATE EMP SET SECCION = 'EMP', TURNO = 'T2' WHERE OFICIO = 'EMP';
UPDATE EMP SET SUC_CIA = 'BOG', UBICACION = '11001', CDG_CCF = '02' WHERE AREA = 'COM';
UPDATE EMP SET CLASE_EMP = 'APR' WHERE OFICIO = 'APR';

INSERT INTO AGR (AGRUPACION, DESCRIPCION) VALUES
  ('COMISION', 'Empleados con comisión'), ('FONDO', 'Fondo de empleados'), ('RIESGO', 'Clase de riesgo laboral');
INSERT INTO AGD (AGRUPACION, DATO, DESCRIPCION) VALUES
  ('FONDO', 'SI', 'Afiliado'), ('FONDO', 'NO', 'No afiliado'),
  ('RIESGO', 'I', 'Riesgo mínimo'), ('RIESGO', 'II', 'Riesgo bajo'), ('RIESGO', 'III', 'Riesgo medio');
INSERT INTO AGC (AGRUPACION, DESCRIPCION) VALUES
  ('BCES', 'Base de cesantías'), ('BPRI', 'Base de prima'), ('BRET', 'Base de retención en la fuente'),
  ('BVAC', 'Base de vacaciones'), ('EXTR', 'Horas extras y recargos'), ('IBC', 'Ingreso base de cotización');

INSERT INTO PLT (TIPO, CODIGO, DESCRIPCION) VALUES
  ('Politica', 'SUELD', 'Sueldo por días trabajados'), ('Politica', 'AUXTR', 'Auxilio de transporte'),
  ('Politica', 'HEXTR', 'Horas extras y recargos'), ('Politica', 'COMIS', 'Comisiones por ventas'),
  ('Politica', 'VACAC', 'Vacaciones'), ('Politica', 'PRIMA', 'Prima de servicios'),
  ('Politica', 'CESAN', 'Cesantías'), ('Politica', 'INTCE', 'Intereses sobre las cesantías'),
  ('Politica', 'INCAP', 'Incapacidades y licencias'), ('Politica', 'INDEM', 'Indemnización por despido'),
  ('Politica', 'SEGSO', 'Aportes a la seguridad social'), ('Politica', 'RETFT', 'Retención en la fuente'),
  ('Politica', 'CUOTA', 'Cuota de préstamo o de ahorro'), ('Politica', 'EMBAR', 'Embargo judicial'),
  ('Politica', 'TOPE', 'Tope legal de descuentos'), ('Politica', 'CONSO', 'Consolidación de prestaciones'),
  ('Politica', 'PPTO', 'Proyección del presupuesto'), ('Politica', 'CIE01', 'Cierre de periodo'),
  ('Politica', 'CIE02', 'Traslado de acumulados'), ('Politica', 'CIE03', 'Contabilización de la nómina'),
  ('Documento', 'DVAC', 'Carta de vacaciones'), ('Documento', 'DCERT', 'Certificado laboral'),
  ('Documento', 'DPAGO', 'Comprobante de pago'),
  ('Tabla Generica', 'TRET', 'Tabla de retención en UVT'), ('Tabla Generica', 'TFSP', 'Fondo de solidaridad pensional'),
  ('Tabla Generica', 'TARL', 'Tarifas de riesgos laborales');

-- Accounting.

INSERT INTO PUC (CUENTA, NOMCUENTA) VALUES
  ('136595', 'Préstamos a trabajadores'), ('236505', 'Retención por salarios'), ('237005', 'Aportes a salud'),
  ('237025', 'Embargos judiciales'), ('237030', 'Libranzas'), ('237035', 'Sindicatos'),
  ('237045', 'Fondo de empleados'), ('238030', 'Fondos de pensiones'), ('250505', 'Salarios por pagar'),
  ('251010', 'Cesantías consolidadas'), ('251505', 'Intereses sobre cesantías'), ('252005', 'Prima de servicios'),
  ('252505', 'Vacaciones consolidadas'), ('510503', 'Salario integral'), ('510506', 'Sueldos de administración'),
  ('510515', 'Horas extras de administración'), ('510524', 'Incapacidades'), ('510527', 'Auxilio de transporte'),
  ('510530', 'Cesantías'), ('510536', 'Prima de servicios de administración'), ('510539', 'Vacaciones'),
  ('510548', 'Bonificaciones'), ('520506', 'Sueldos de ventas'), ('520518', 'Comisiones'),
  ('720506', 'Sueldos de producción'), ('720515', 'Horas extras de producción'),
  ('720527', 'Auxilio de transporte de producción');
INSERT INTO CUE (COMPANIA, CUENTA, NOMCUENTA) SELECT CDGCIA, CUENTA, NOMCUENTA FROM EPR, PUC;

INSERT INTO CBT (COMPANIA, COMPROBANTE, DESCRIPCION) VALUES
  ('01', 'NOM', 'Nómina'), ('01', 'PRV', 'Provisiones'), ('01', 'LIQ', 'Liquidaciones definitivas'),
  ('02', 'NOM', 'Nómina');
INSERT INTO PRO (NIT, NOMBRE) VALUES
  ('900410221', 'Salud Cordillera EPS'), ('900410587', 'Pensiones y Cesantías El Roble'),
  ('900411034', 'Caja de Compensación Cafetera'), ('900411760', 'Fondo de Empleados La Ceiba'),
  ('900412198', 'Banco del Nevado'), ('900412645', 'Sindicato de Trabajadores del Café');
